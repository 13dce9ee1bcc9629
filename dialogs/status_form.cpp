/*
 * Gives the packed-value dialogs their shared behaviour: self-deletion on close, Close closing,
 * and radio groups set and read by object name.
 */
#include "dialogs/status_form.h"

#include "dialogs/radio_groups.h"

StatusForm::StatusForm(QWidget* parent, const QString& name) : QDialog(parent), name(name) {
    setAttribute(Qt::WA_DeleteOnClose);
}

void StatusForm::checkRadio(QWidget* group, const QString& objectName) { radio_groups::check(group, objectName); }

QMap<QString, bool> StatusForm::radioStates(QWidget* group) { return radio_groups::states(group); }

void StatusForm::on_buttonBox_rejected() { close(); }
