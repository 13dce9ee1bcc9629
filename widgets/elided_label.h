#pragma once
// A one-line label that takes the room it is given: its text (text(), and
// the tool tip) is drawn elided in the middle where it is wider than that.
// It asks for the width of its whole text but makes do with the width of
// "…", so a layout gives it what is left once the others have theirs.

#include <QLabel>
#include <QString>

class QFontMetrics;

class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text, shown elided where the label is too narrow; also the tool tip.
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
