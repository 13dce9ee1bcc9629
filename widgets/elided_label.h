#pragma once
// A one-line label that takes the room it is given: its text is drawn on one
// line (drawn::oneLine), elided in the middle where it is wider than that
// room; the tool tip holds it as it is, as plain text (drawn::PlainTip).
// It asks for the width of its whole text but makes do with the width of
// "…", so a layout gives it what is left once the others have theirs.

#include <QLabel>
#include <QString>

class QFontMetrics;

class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text, shown on one line (text() holds it so), elided where the
    // label is too narrow; the tool tip holds it as it is.
    void setFullText(const QString& text);
    // The text as drawn at the label's present width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// `head + middle + tail` as drawn within `width` pixels of `metrics`: whole
// where it fits; else with `middle` shortened in its middle ("…"), so that
// the head and the tail stay whole; where even they do not fit, the whole
// text shortened in its middle.
QString elideMiddlePart(const QString& head, const QString& middle, const QString& tail,
                        const QFontMetrics& metrics, int width);
