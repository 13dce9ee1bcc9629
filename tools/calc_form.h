#pragma once
// CRC-16/X-25 (mode 0) and MD5 (mode 1) of hexadecimal input, and the distance
// between two GPS positions (mode 2).

#include <cstddef>
#include <string>

#include <QDialog>

#include "tools/calc.h"

class Ui_CalcForm;

class CalcForm : public QDialog {
    Q_OBJECT
public:
    // Deletes itself when closed.
    CalcForm(QWidget* parent, char mode);
    ~CalcForm() override;

    // The computations OK runs, one per mode: a result to show, or why
    // there is none (the slot shows that in lbMsg); both empty when the
    // input holds nothing to compute.
    Tools::Computed crcOfHex() const;
    Tools::Computed md5OfHex() const;
    Tools::Computed distance() const;
    // One coordinate of the distance's input in degrees, 0.0 for a part
    // that is no coordinate; `isCoordinate`, when given, tells which.
    // `distance` reads each of its parts once, through this.
    static double coordinate(const std::string& part, const size_t& intDigits, bool* isCoordinate = nullptr);

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    // The input box's paragraphs, each trimmed, joined.
    QString input() const;
    // Widens the dialog when `result` does not fit in the output box.
    void showWhole(const QString& result);
    // Shows why there is no result in lbMsg, the dialog grown to hold it.
    void showReason(const QString& reason);

    Ui_CalcForm* ui;
    char mode;
};
