/*
 * Runs the game window: it builds the pictures, labels, icons, menus and timer, passes clicks and
 * timer ticks to the round engine, and draws what the engine reports back through the RoundView
 * overrides. The window is constructed first, and Form_Load then does the first reset of the
 * holes. The gate and the start menu item both lead to StartRound; RoundEnd or the break menu item
 * closes the round. The handlers share Engine.Playing, which this code sets to -1 for a round and
 * to 0 outside one, and which decides what a click on the gate or on an icon does.
 */
#include "game/frmMain.h"

#include "app/SingleInstance.h"
#include "audio/GameSounds.h"
#include "dialogs/HitCounts.h"
#include "dialogs/ShowMessage.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmOver.h"
#include "platform/Fonts.h"
#include "platform/Help.h"
#include "platform/ImageControl.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/RoundClock.h"
#include "platform/ScreenCentre.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

using MainModule::PlayResourceSound;
using MainModule::ShowMessage;

namespace {

const QString kTitle = QStringLiteral("PIERGLOW");

// The position in this array is the item number used throughout: 0 is the handgun (Image1), 1 the
// bottle, 2 the bomb, 3 the clock. kItemDescriptions, kItemLeft, ItemIcons and the switch in
// ItemClick keep the same order, so an item has to move in all of them together.
const QString kItemHints[4] = {
    QStringLiteral(u"ハンドガン"),
    QStringLiteral(u"ボトル"),
    QStringLiteral(u"爆弾"),
    QStringLiteral(u"時計"),
};

const QString kItemDescriptions[4] = {
    QStringLiteral(u"ゲーム中に選ぶと、二丁の拳銃で人の動きが遅く感じられます"),
    QStringLiteral(u"敵を一人撃つごとの点数が増えます"),
    QStringLiteral(u"ゲーム中に選ぶと、窓から出ている人すべてを攻撃できます。"),
    QStringLiteral(u"制限時間が少し増えます"),
};

constexpr int16_t kHost = 102;
constexpr int16_t kLeader = 103;
constexpr int16_t kHitSound = 101;
// Timer periods in milliseconds. The handgun stretches 100 to 140, so ticks come 1.4 times as far
// apart and the round's movements slow down with them.
constexpr int kNormalInterval = 100;
constexpr int kHandgunInterval = 140;

// The bare background of the client area: what no visible control covers.
class Background : public QWidget {
public:
    Background(QWidget* parent, std::function<void()> onMove)
        : QWidget(parent), picture_(pg::StoredPicture("frmMain", "background.bmp")),
          onMove_(std::move(onMove))
    {
        // Without tracking, Qt reports moves only while a button is held, and the hint line would
        // not return to the title when the pointer leaves a control.
        setMouseTracking(true);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    // Only what is being repainted: a whole-picture draw is large enough
    // for the raster engine to split it over its thread pool.
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        // The picture lies at the widget's origin unscaled, so source and target are the same
        // rectangle: a damaged area at (10, 20) is filled from (10, 20) of the picture.
        for (const QRect& r : event->region())
            painter.drawPixmap(r.topLeft(), picture_, r);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        event->accept();
        onMove_();
    }

private:
    QPixmap picture_;
    std::function<void()> onMove_;
};

// Callers give only the horizontal alignment; the top alignment is added here. The parent widget
// owns the label and deletes it.
pg::LabelControl* MakeLabel(QWidget* parent, const QRect& rect, const QString& family,
                            Qt::Alignment alignment, const QString& text)
{
    auto* label = new pg::LabelControl(parent);
    label->setGeometry(rect);
    label->setFont(pg::DesignFont(family, 12, true));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setText(text);
    return label;
}

} // namespace

// The engine gets this window as its view before any control exists, so nothing may be drawn until
// the constructor body has filled the control pointers. The clock and the random source are handed
// in as callables.
frmMain::frmMain()
    : Engine(*this, [] { return pg::RoundClockReading(); }, [] { return pg::Rnd(); },
             MainModule::HitCounts)
{
    setWindowTitle(kTitle);
    setWindowIcon(QIcon(pg::StoredPicturePath("frmMain", "icon.ico")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    Canvas = new Background(this, [this] { Form_MouseMove(); });
    Canvas->setFixedSize(584, 409);
    setCentralWidget(Canvas);

    // Positions are in twips, 1440 to the inch. Five holes form the upper row and four the lower
    // one. The lower row leaves 3360 to 4920 free across the middle, and the gate stands there,
    // from 3600 to 4560.
    static constexpr int kHoleLeft[pg::kWindows] = {1560, 2640, 3720, 4800, 5880, 1560, 2640, 4920, 6000};
    static constexpr int kHoleTop[pg::kWindows] = {1440, 1440, 1440, 1440, 1440, 3600, 3600, 3600, 3600};
    static constexpr int kOrgLeft[pg::kWindows] = {120, 960, 1680, 2400, 3240, 960, 1680, 2400, 3240};
    static constexpr int kOrgTop[pg::kWindows] = {6240, 6240, 6240, 6240, 6240, 7080, 7080, 7080, 7080};
    for (int i = 0; i < pg::kWindows; ++i) {
        // These controls are never shown: they only store the frames. DrawWindow copies the
        // picture of imgOrg[frame] into imgHole[index], so a frame number, like a hole number,
        // must be below pg::kWindows.
        imgOrg[i] = new pg::ImageControl(Canvas);
        imgOrg[i]->setGeometry(pg::TwipsRect(kOrgLeft[i], kOrgTop[i], 720, 720));
        imgOrg[i]->setPicture(pg::StoredPicture("frmMain", qPrintable(QStringLiteral("imgOrg%1.bmp").arg(i))));
        imgOrg[i]->hide();

        imgHole[i] = new pg::ImageControl(Canvas);
        const int size = i == 0 ? 705 : 720;
        imgHole[i]->setGeometry(pg::TwipsRect(kHoleLeft[i], kHoleTop[i], size, size));
        // The index is captured by value, since the loop variable is gone by the time a click
        // arrives.
        connect(imgHole[i], &pg::ImageControl::mouseDown, this, [this, i] { imgHole_MouseDown(i); });
    }

    imgGate = new pg::ImageControl(Canvas);
    imgGate->setGeometry(pg::TwipsRect(3600, 3360, 960, 1425));
    imgGate->setPicture(pg::StoredPicture("frmMain", "imgGate.bmp"));
    connect(imgGate, &pg::ImageControl::mouseMove, this, &frmMain::imgGate_MouseMove);
    connect(imgGate, &pg::ImageControl::mouseDown, this, &frmMain::imgGate_MouseDown);
    connect(imgGate, &pg::ImageControl::clicked, this, &frmMain::imgGate_Click);

    Label1 = MakeLabel(Canvas, pg::TwipsRect(2520, 2640, 3015, 255), pg::kPGothic, Qt::AlignHCenter, kTitle);
    lblScore = MakeLabel(Canvas, pg::TwipsRect(8040, 3960, 555, 285), pg::kGothic, Qt::AlignRight,
                         QStringLiteral("0"));
    lblTime = MakeLabel(Canvas, pg::TwipsRect(8040, 4440, 555, 240), pg::kGothic, Qt::AlignRight,
                        QStringLiteral("0"));
    connect(lblScore, &pg::LabelControl::mouseMove, this, &frmMain::lblScore_MouseMove);
    connect(lblTime, &pg::LabelControl::mouseMove, this, &frmMain::lblTime_MouseMove);

    static constexpr int kItemLeft[4] = {1440, 2520, 4800, 5880};
    pg::ImageControl** icons[4] = {&Image1, &Image2, &Image3, &Image4};
    for (int k = 0; k < 4; ++k) {
        auto* icon = new pg::ImageControl(Canvas);
        icon->setGeometry(pg::TwipsRect(kItemLeft[k], 4680, 900, 720));
        icon->setPicture(pg::StoredPicture("frmMain", qPrintable(QStringLiteral("Image%1.bmp").arg(k + 1))));
        // The player starts without items. An icon appears when RoundEnd awards it and disappears
        // when ItemClick uses it up.
        icon->hide();
        connect(icon, &pg::ImageControl::mouseMove, this, [this, k] { ItemIcon_MouseMove(k); });
        *icons[k] = icon;
    }
    connect(Image1, &pg::ImageControl::clicked, this, &frmMain::Image1_Click);
    connect(Image2, &pg::ImageControl::clicked, this, &frmMain::Image2_Click);
    connect(Image3, &pg::ImageControl::clicked, this, &frmMain::Image3_Click);
    connect(Image4, &pg::ImageControl::clicked, this, &frmMain::Image4_Click);

    Timer1 = new QTimer(this);
    // The coarse timer fires up to 5 % early.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(kNormalInterval);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);

    BuildMenus();
    // The size hint covers the menu bar as well as the fixed canvas, so the menus have to be built
    // first, or the bar's height would be missing.
    setFixedSize(sizeHint());
}

// Defined here rather than in the header because unique_ptr needs the complete SingleInstance type
// to delete it, and the header only declares that class.
frmMain::~frmMain() = default;

// RoundEnd uses the award number from EndingFor as an index into this array, so the order is part
// of the contract.
std::array<QWidget*, 4> frmMain::ItemIcons() const { return {Image1, Image2, Image3, Image4}; }

void frmMain::BuildMenus()
{
    QMenu* mnuGame = menuBar()->addMenu(QStringLiteral(u"ゲーム(&G)"));
    mnuStart = mnuGame->addAction(QStringLiteral(u"スタート(&S)"), this, &frmMain::mnuStart_Click);
    mnuBreak = mnuGame->addAction(QStringLiteral(u"中断(&B)"), this, &frmMain::mnuBreak_Click);
    mnuGame->addSeparator();
    mnuExit = mnuGame->addAction(QStringLiteral(u"終了(&X)"), this, &frmMain::mnuExit_Click);

    QMenu* mnuhelp = menuBar()->addMenu(QStringLiteral(u"ヘルプ(&H)"));
    mnumoku = mnuhelp->addAction(QStringLiteral(u"目次(&C)"), this, &frmMain::mnumoku_Click);
    mnuhelp->addSeparator();
    mnuAbout = mnuhelp->addAction(QStringLiteral(u"バージョン情報(&A)..."), this, &frmMain::mnuAbout_Click);
}

bool frmMain::Form_Load()
{
    // Kept in a member so that it lives as long as the window. When Acquire fails, the function
    // returns before the random source, the holes or the window position are touched.
    instance_ = std::make_unique<pg::SingleInstance>();
    if (!instance_->Acquire())
        return false;
    pg::Randomize();
    Engine.ResetWindows();
    // Centred on the screen, frame included, the first time it shows: made
    // now, the window can learn its frame before it maps.
    winId();
    pg::CentreOnScreen(this);
    return true;
}

// ---- drawing, as the engine asks ----

void frmMain::DrawWindow(int index, int frame) { imgHole[index]->setPicture(imgOrg[frame]->picture()); }

void frmMain::SetScoreCaption(const std::string& text) { lblScore->setText(QString::fromStdString(text)); }

void frmMain::SetTimeCaption(const std::string& text) { lblTime->setText(QString::fromStdString(text)); }

// ---- the round ----

void frmMain::imgGate_Click()
{
    // A click during a round must not restart it. The menu item runs through the same test because
    // it calls this handler.
    if (Engine.Playing != 0)
        return;
    ShowMessage(kHost, QStringLiteral(u"いらっしゃい。お客さん。"));
    ShowMessage(kLeader, QStringLiteral(u"おい！お前、よそモンだなぁ？そこは俺の席だぜ"));
    ShowMessage(kLeader, QStringLiteral(u"ここの決まりを教えてやるぜ！野郎共！やっちまえッ！"));
    MainModule::StartMusic();
    StartRound();
}

void frmMain::mnuStart_Click() { imgGate_Click(); }

// Puts back everything the last round may have changed, including the 15 points per enemy that the
// bottle sets. The item icons are left alone, so unused items carry over into the new round.
void frmMain::StartRound()
{
    Engine.ResetWindows();
    Engine.PointsPerEnemy = 10;
    Engine.Score = 0;
    MainModule::HitCounts = {0, 0};
    imgGate->setPicture(QPixmap());
    SetScoreCaption(pg::NumberText(Engine.Score));
    // The end time has to be set before the caption is worked out from it. The caption is written
    // here so that the label is right before the first tick.
    Engine.EndTime = pg::RoundEndTime(pg::RoundClockReading());
    SetTimeCaption(pg::NumberText(pg::SecondsLeft(Engine.EndTime, pg::RoundClockReading())));
    Timer1->start();
    // The timer is already running, but its timeouts arrive through the event loop, so Playing is
    // set before the first tick can be handled.
    Engine.Playing = -1;
}

void frmMain::Timer1_Timer() { Engine.Tick(); }

// Called through the RoundView interface. The timer stops before the result window opens, because
// that window's own event loop would otherwise go on delivering ticks.
void frmMain::RoundEnd()
{
    Engine.ResetWindows();
    Timer1->stop();
    MainModule::StopMusic();
    // The first reference loads the result window, which takes the hit
    // counts now.
    frmOverForm().Label3->setText(QString::fromStdString(pg::NumberText(Engine.Score)));

    // The icons can only change through this window, which takes no input
    // while the lines are shown: reading them now is reading them then.
    std::array<bool, 4> visible{};
    const auto icons = ItemIcons();
    // isHidden reports whether the icon itself was hidden. isVisible would also be false whenever
    // the window around it is not shown, and an owned item would look missing.
    for (int k = 0; k < 4; ++k)
        visible[k] = !icons[k]->isHidden();
    const pg::RoundEnding ending = pg::EndingFor(Engine.Score, visible);
    for (const std::string& line : ending.bandLines)
        ShowMessage(kLeader, QString::fromStdString(line));
    // A negative awardIcon means no award. An award may come without a line of its own, in which
    // case the icon simply appears.
    if (ending.awardIcon >= 0) {
        if (!ending.awardLine.empty())
            ShowMessage(kLeader, QString::fromStdString(ending.awardLine));
        icons[ending.awardIcon]->show();
    }

    frmOverForm().exec();
    // Playing leaves -1 only after the result window has closed, so until then the gate still
    // counts the round as running. Setting the interval on a stopped timer does not start it.
    Engine.Playing = 0;
    Timer1->setInterval(kNormalInterval);
}

// Ends the round without messages, award or result window. With Playing back at 0 the gate can
// start another round.
void frmMain::mnuBreak_Click()
{
    Timer1->stop();
    Engine.ResetWindows();
    MainModule::StopMusic();
    Engine.Playing = 0;
}

// ---- shots and items ----

void frmMain::imgHole_MouseDown(int index)
{
    if (Engine.MarkHit(index))
        PlayResourceSound(kHitSound);
}

// Outside a round a click only explains the item, and the icon stays. During a round the item
// takes effect and its icon is hidden, so it can't be clicked again until RoundEnd awards it anew.
void frmMain::ItemClick(pg::ImageControl* icon, int item)
{
    if (Engine.Playing != -1) {
        ShowMessage(kHost, kItemDescriptions[item]);
        return;
    }
    switch (item) {
    case 0:
        // On a running timer this restarts the current wait with the new period. RoundEnd sets the
        // normal period again.
        Timer1->setInterval(kHandgunInterval);
        break;
    case 1:
        Engine.PointsPerEnemy = 15;
        break;
    case 2:
        // Tries every hole and ignores what MarkHit returns, so the sound plays once for the whole
        // bomb, not once per hit.
        for (int i = 0; i < pg::kWindows; ++i)
            Engine.MarkHit(i);
        PlayResourceSound(kHitSound);
        break;
    case 3:
        // Only the end of the current round moves; StartRound works out a fresh one.
        Engine.EndTime += 10;
        break;
    }
    icon->hide();
}

void frmMain::Image1_Click() { ItemClick(Image1, 0); }
void frmMain::Image2_Click() { ItemClick(Image2, 1); }
void frmMain::Image3_Click() { ItemClick(Image3, 2); }
void frmMain::Image4_Click() { ItemClick(Image4, 3); }

// ---- the hint line and the gate's pictures ----

void frmMain::Form_MouseMove()
{
    // Moves reach this handler only over bare background, so it is what undoes the hint and the
    // gate picture once the pointer has left a control. The comparison spares the label a new text
    // on each move.
    if (Label1->text() != kTitle)
        Label1->setText(kTitle);
    imgGate->setPicture(QPixmap());
}

void frmMain::ItemIcon_MouseMove(int item) { Label1->setText(kItemHints[item]); }

void frmMain::lblScore_MouseMove() { Label1->setText(QStringLiteral(u"得点")); }

void frmMain::lblTime_MouseMove() { Label1->setText(QStringLiteral(u"残り時間")); }

void frmMain::imgGate_MouseMove()
{
    // During a round the gate stays empty, as StartRound left it, and the hint line does not offer
    // a start.
    if (Engine.Playing != 0)
        return;
    imgGate->setPicture(pg::LoadResPicture(201));
    Label1->setText(QStringLiteral(u"ゲームスタート"));
}

void frmMain::imgGate_MouseDown()
{
    if (Engine.Playing != 0)
        return;
    imgGate->setPicture(pg::LoadResPicture(202));
}

// ---- menus, help and shut-down ----

void frmMain::mnuExit_Click() { close(); }

void frmMain::mnumoku_Click()
{
    // Opens the help at context 1, the number the help file format reserves for the contents.
    pg::WinHelpA(winId(), pg::HelpFileFor(pg::ProgramFolder()), pg::HELP_CONTEXT, 1);
}

void frmMain::mnuAbout_Click() { (new frmAbout)->exec(); }

void frmMain::closeEvent(QCloseEvent* event)
{
    // The exit menu item calls close(), so both it and the title bar button end here and the music
    // stops either way.
    MainModule::StopMusic();
    event->accept();
}
