#pragma once
// What the dialogs that edit one packed value of a model field share: they
// delete themselves when closed, close on Close, and hand the value back on
// OK with `name`, the object name of the caller's line edit. Those that show
// the value's bits as radio groups set and read them by object name.

#include <QDialog>
#include <QMap>
#include <QString>

class StatusForm : public QDialog {
    Q_OBJECT
protected:
    StatusForm(QWidget* parent, const QString& name);

    static void checkRadio(QWidget* group, const QString& objectName);
    static QMap<QString, bool> radioStates(QWidget* group);

    const QString name;

private slots:
    void on_buttonBox_rejected();
};
