#pragma once
// Edits one course/status word: positioning mode, fix, hemispheres, course.

#include <QString>

#include "dialogs/field_values.h"
#include "dialogs/status_form.h"

class Ui_DeviceStatusForm;

class DeviceStatusForm : public StatusForm {
    Q_OBJECT
public:
    // `name` is the object name of the caller's line edit, handed back with
    // the value. Run with exec(); deletes itself when closed.
    DeviceStatusForm(QWidget* parent, const Zuno::DirectionAndStat& value, const QString& name);
    ~DeviceStatusForm() override;

signals:
    // Once, on OK.
    void sendData(const Zuno::DirectionAndStat& value, const QString& name);

private slots:
    void on_buttonBox_accepted();

private:
    void showValue();

    Ui_DeviceStatusForm* ui;
    Zuno::DirectionAndStat value;
};
