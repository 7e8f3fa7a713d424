#pragma once
// Centring a window on the screen, frame included, for every window of the
// game: the game window when it first shows and each modal window whenever
// it is built.

class QWidget;

namespace pg {

// Moves a top-level window so that its whole frame is centred on the screen
// it opens on. Before the window is first mapped its frame is not known yet:
// the frame of another visible window of ours stands in, or, for the first
// window and one without a title bar, the frame the window manager says it
// will give (made windows only: make it first). Should the real frame,
// known right after mapping, differ, the window is centred again.
void CentreOnScreen(QWidget* window);

} // namespace pg
