/*
 * Shows one DirectionAndStat in radio groups and a spin box, and on OK writes the choices back and
 * emits the value with the caller's field name. The constructor keeps a copy of the value, builds
 * the UI, shows the value and fits the size to the font.
 */
#include "dialogs/device_status_form.h"

#include "ui_device_status_form.h"
#include "widgets/fit_size.h"

DeviceStatusForm::DeviceStatusForm(QWidget* parent, const Zuno::DirectionAndStat& value, const QString& name)
    : StatusForm(parent, name), ui(new Ui_DeviceStatusForm), value(value) {
    ui->setupUi(this);
    showValue();
    fitsize::fitToFont(this);
}

// The dialog owns the generated UI object.
DeviceStatusForm::~DeviceStatusForm() { delete ui; }

void DeviceStatusForm::showValue() {
    // Each flag shows its second option only when it is exactly 1; any other value shows the
    // first.
    checkRadio(ui->gb_gpsMode, value.locationModel == 1 ? "rb_gpsMode2" : "rb_gpsMode1");
    checkRadio(ui->gb_gpsStat, value.isLocated == 1 ? "rb_gpsStatOn" : "rb_gpsStatOff");
    checkRadio(ui->gb_gpsLng, value.lngDirection == 1 ? "rb_gpsLngWest" : "rb_gpsLngEast");
    checkRadio(ui->gb_gpsLati, value.latiDirection == 1 ? "rb_latiNorth" : "rb_latiSouth");
    // A course above the box's 360 shows as 360.
    ui->sb_gpsDirection->setValue(value.direction & Zuno::kDirectionMask);
}

void DeviceStatusForm::on_buttonBox_accepted() {
    // A flag becomes 1 unless its default button (mode 1, off, east, south) is checked.
    value.locationModel = !radioStates(ui->gb_gpsMode).value("rb_gpsMode1");
    value.isLocated = !radioStates(ui->gb_gpsStat).value("rb_gpsStatOff");
    value.lngDirection = !radioStates(ui->gb_gpsLng).value("rb_gpsLngEast");
    value.latiDirection = !radioStates(ui->gb_gpsLati).value("rb_latiSouth");
    // Masked again because the spin box's value is an int.
    value.direction = static_cast<uint16_t>(ui->sb_gpsDirection->value() & Zuno::kDirectionMask);
    emit sendData(value, name);
    close();
}
