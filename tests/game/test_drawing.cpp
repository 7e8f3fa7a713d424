// What the game window puts on the screen when only part of it is redrawn:
// the background's pixels in any repainted region, and an image control
// that changes, empties or is handed the picture it already shows.

#include "game/frmMain.h"
#include "platform/Fonts.h"
#include "platform/ImageControl.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// Paint events a widget receives.
class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

QPixmap Solid(QSize size, QColor colour)
{
    QPixmap p(size);
    p.fill(colour);
    return p;
}

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

class DrawingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { pg::InstallFontSubstitutions(); }

    // Each region drawn alone gives the stored picture's own pixels there,
    // unscaled and unshifted, and leaves the rest of the target untouched.
    void backgroundRegion_data()
    {
        QTest::addColumn<QRegion>("region");
        QTest::newRow("top left corner") << QRegion(0, 0, 10, 10);
        QTest::newRow("one window's square") << QRegion(248, 96, 48, 48);
        QTest::newRow("two squares far apart") << (QRegion(104, 96, 48, 48) + QRegion(400, 240, 48, 48));
        QTest::newRow("bottom right edge") << QRegion(560, 380, 24, 29);
        QTest::newRow("whole") << QRegion(0, 0, 584, 409);
    }
    void backgroundRegion()
    {
        QFETCH(QRegion, region);
        frmMain w;
        // Only the background: no control drawn over it.
        for (QObject* child : w.Canvas->children())
            if (auto* widget = qobject_cast<QWidget*>(child))
                widget->hide();
        const QImage stored = Rgb(pg::StoredPicture("frmMain", "background.bmp").toImage());
        QVERIFY(!stored.isNull());

        const QColor untouched(1, 2, 3);
        QImage target(w.Canvas->size(), QImage::Format_RGB32);
        target.fill(untouched);
        // The region's corner lands at the offset: widget and target align.
        w.Canvas->render(&target, region.boundingRect().topLeft(), region, QWidget::DrawWindowBackground);

        int inside = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                if (region.contains(QPoint(x, y))) {
                    ++inside;
                    if (target.pixel(x, y) != stored.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is not the picture's").arg(x).arg(y)));
                } else if (target.pixelColor(x, y) != untouched) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 outside the region was drawn").arg(x).arg(y)));
                }
            }
        int area = 0;
        for (const QRect& r : region)
            area += r.width() * r.height();
        QCOMPARE(inside, area);
    }

    // What the control shows after each change, and whether it repainted.
    void imageControlChanges()
    {
        QWidget parent;
        parent.resize(100, 100);
        parent.setAutoFillBackground(true);
        QPalette pal = parent.palette();
        pal.setColor(QPalette::Window, Qt::white);
        parent.setPalette(pal);
        auto* control = new pg::ImageControl(&parent);
        control->setGeometry(10, 10, 30, 30);
        PaintCounter paints;
        control->installEventFilter(&paints);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));

        const QPixmap red = Solid({48, 48}, Qt::red);
        const QPixmap blue = Solid({48, 48}, Qt::blue);
        const QPixmap small = Solid({20, 20}, Qt::green);
        struct Step {
            const char* what;
            QPixmap picture;
            bool repaints;
            QColor shown; // at the control's top left corner
            QSize size;
        } steps[] = {
            {"a first picture", red, true, Qt::red, {48, 48}},
            {"the same picture again", red, false, Qt::red, {48, 48}},
            {"a copy of the same picture", QPixmap(red), false, Qt::red, {48, 48}},
            {"another picture", blue, true, Qt::blue, {48, 48}},
            {"emptied: the rectangle stays, the background shows", QPixmap(), true, Qt::white, {48, 48}},
            {"emptied again", QPixmap(), false, Qt::white, {48, 48}},
            {"a smaller picture", small, true, Qt::green, {20, 20}},
        };
        for (const Step& step : steps) {
            Settle();
            const int before = paints.count;
            control->setPicture(step.picture);
            Settle();
            QVERIFY2((paints.count > before) == step.repaints, step.what);
            QVERIFY2(control->size() == step.size, step.what);
            const QImage shown = parent.grab().toImage();
            QVERIFY2(shown.pixelColor(control->pos()) == step.shown, step.what);
        }
    }
};

QTEST_MAIN(DrawingTest)
#include "test_drawing.moc"
