#pragma once

#include <QColor>
#include <QWidget>

// A drawn rectangle or circle that decorates the window (frames around
// labels, the blinking message box, the YTD light). It takes no mouse input:
// the pointer belongs to whatever lies under it.
class ShapeControl final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShapeControl)

public:
    enum class Kind { Rectangle, Circle };
    enum FillStyle { Solid = 0, Transparent = 1 };

    explicit ShapeControl(Kind kind, QWidget *parent = nullptr);

    QColor borderColour() const { return m_borderColour; }
    void setBorderColour(const QColor &colour);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int pixels);
    QColor fillColour() const { return m_fillColour; }
    void setFillColour(const QColor &colour);
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QColor m_borderColour;
    int m_borderWidth = 1;
    QColor m_fillColour;
    int m_fillStyle = Transparent;
};
