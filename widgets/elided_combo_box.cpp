/*
 * Paints a combo box as QComboBox does, except that the label shows shownText: the current text on
 * one line, elided at the right to the width of the style's edit field.
 */
#include "widgets/elided_combo_box.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "widgets/one_line.h"

ElidedComboBox::ElidedComboBox(QWidget* parent) : QComboBox(parent) {}

QString ElidedComboBox::shownText() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return fontMetrics().elidedText(drawn::oneLine(option.currentText), Qt::ElideRight, field.width());
}

void ElidedComboBox::paintEvent(QPaintEvent*) {
    // As QComboBox paints itself, with the text elided.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // An editable box shows its text in its own line edit, so its label keeps the text as the
    // style gives it.
    if (!isEditable())
        option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
