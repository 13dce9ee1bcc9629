/*
 * A spin box over signed 64-bit values: m_value holds the number, and the field shows prefix,
 * number and suffix (textOf). Typed text is taken over on Enter or focus loss through
 * spin64::committedNumber, and the stored value is kept when that yields nothing. setValue clamps
 * to the range, always rewrites the field, and emits only on a change. Stepping first takes over
 * any text typed since.
 */
#include "widgets/qt_long_long_spin_box.h"

#include <limits>

#include <QKeyEvent>
#include <QLineEdit>

#include "widgets/spin_math.h"

QtLongLongSpinBox::QtLongLongSpinBox(QWidget* parent)
    : QAbstractSpinBox(parent), m_minimum(std::numeric_limits<qlonglong>::min()),
      m_maximum(std::numeric_limits<qlonglong>::max()) {
    // m_value is already 0 here, so this only writes the field and emits nothing.
    setValue(0);
}

QtLongLongSpinBox::~QtLongLongSpinBox() = default;

qlonglong QtLongLongSpinBox::value() const { return m_value; }
qlonglong QtLongLongSpinBox::minimum() const { return m_minimum; }
qlonglong QtLongLongSpinBox::maximum() const { return m_maximum; }

void QtLongLongSpinBox::setSuffix(const QString& suffix) {
    m_suffix = suffix;
    setValue(m_value);
}

void QtLongLongSpinBox::setMinimum(qlonglong minimum) {
    m_minimum = minimum;
    setValue(m_value);
}

void QtLongLongSpinBox::setMaximum(qlonglong maximum) {
    // Keeps the range non-empty for clamp: with minimum 10, a maximum of 5 becomes 10.
    m_maximum = maximum < m_minimum ? m_minimum : maximum;
    setValue(m_value);
}

QString QtLongLongSpinBox::textOf(qlonglong v) const { return m_prefix + QString::number(v) + m_suffix; }

void QtLongLongSpinBox::setValue(qlonglong expectedNewValue) {
    const qlonglong v = spin64::clamp(expectedNewValue, m_minimum, m_maximum);
    lineEdit()->setText(textOf(v));
    // The field is rewritten before this check, so a rejected entry or a new suffix still shows
    // the stored value.
    if (v == m_value) return;
    m_value = v;
    emit valueChanged(v);
    emit valueChanged(QString::number(v));
}

void QtLongLongSpinBox::commitText() {
    setValue(spin64::committedNumber(lineEdit()->text(), m_prefix, m_suffix).value_or(m_value));
}

void QtLongLongSpinBox::selectNumber() {
    // Negative when the field is shorter than prefix plus suffix; the selection length is then 0.
    const int length = lineEdit()->text().size() - m_prefix.size() - m_suffix.size();
    lineEdit()->setSelection(m_prefix.size(), length < 0 ? 0 : length);
}

void QtLongLongSpinBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        selectNumber();
        commitText();
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void QtLongLongSpinBox::focusOutEvent(QFocusEvent* event) {
    commitText();
    QAbstractSpinBox::focusOutEvent(event);
}

QValidator::State QtLongLongSpinBox::validate(QString& input, int& pos) const {
    return spin64::validate(input, pos, m_prefix, m_suffix, m_maximum);
}

void QtLongLongSpinBox::stepBy(int steps) {
    if (isReadOnly()) return;
    // Pending typing becomes the value first, so the step starts from what the user sees.
    if (lineEdit()->text() != textOf(m_value)) commitText();
    setValue(spin64::step(m_value, steps, m_singleStep, m_minimum, m_maximum, wrapping()));
    selectNumber();
}

QAbstractSpinBox::StepEnabled QtLongLongSpinBox::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    StepEnabled enabled = StepNone;
    if (wrapping() || m_value < m_maximum) enabled |= StepUpEnabled;
    if (wrapping() || m_value > m_minimum) enabled |= StepDownEnabled;
    return enabled;
}
