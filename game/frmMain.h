#pragma once
// The game window: the bar with its nine windows, the gate, the hint line,
// score and time, the item icons, the menus and the round timer. The round
// engine keeps the states; this window binds the toolkit's events to it
// and draws what it says.

#include "game/engine/RoundEngine.h"
#include "platform/Forms.h"

#include <QMainWindow>
#include <QTimer>
#include <array>

class QAction;
class frmOver;

namespace pg {
class ImageControl;
class LabelControl;
class SingleInstance;
}

class frmMain : public QMainWindow, private pg::RoundView {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // The window's load: false when another copy of the game runs, and
    // then nothing else of it has happened.
    bool Form_Load();

    pg::RoundEngine Engine;

    // Controls, by their design names.
    std::array<pg::ImageControl*, pg::kWindows> imgHole{};
    std::array<pg::ImageControl*, pg::kWindows> imgOrg{};
    pg::ImageControl* imgGate = nullptr;
    pg::ImageControl* Image1 = nullptr;
    pg::ImageControl* Image2 = nullptr;
    pg::ImageControl* Image3 = nullptr;
    pg::ImageControl* Image4 = nullptr;
    pg::LabelControl* Label1 = nullptr;
    pg::LabelControl* lblScore = nullptr;
    pg::LabelControl* lblTime = nullptr;
    QTimer* Timer1 = nullptr;
    QWidget* Canvas = nullptr;
    QAction* mnuStart = nullptr;
    QAction* mnuBreak = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnumoku = nullptr;
    QAction* mnuAbout = nullptr;

    std::array<QWidget*, 4> ItemIcons() const;

    void StartRound();

    // Event handlers, one per bound event.
    void Form_MouseMove();
    void imgHole_MouseDown(int index);
    void imgGate_MouseMove();
    void imgGate_MouseDown();
    void imgGate_Click();
    void Image1_Click();
    void Image2_Click();
    void Image3_Click();
    void Image4_Click();
    void ItemIcon_MouseMove(int item);
    void lblScore_MouseMove();
    void lblTime_MouseMove();
    void Timer1_Timer();
    void mnuStart_Click();
    void mnuBreak_Click();
    void mnuExit_Click();
    void mnumoku_Click();
    void mnuAbout_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void DrawWindow(int index, int frame) override;
    void SetScoreCaption(const std::string& text) override;
    void SetTimeCaption(const std::string& text) override;
    void RoundEnd() override;
    void BuildMenus();
    void ItemClick(pg::ImageControl* icon, int item);

    pg::Form<frmOver> frmOverForm;
    std::unique_ptr<pg::SingleInstance> instance_;
};
