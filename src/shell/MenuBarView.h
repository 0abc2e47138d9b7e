#pragma once

class MenuItem;
class QMenu;
class QMenuBar;
class QWidget;

// A window's own QMenuBar showing the one menu bar (Menu): its menus hold
// the shared items' actions. Opening a menu runs the enabling pass first.
namespace MenuBarView {

// Builds the bar for the window (its parent) and gives the window the
// items' shortcuts. A QMainWindow gets it as its menu bar; other windows
// place it themselves.
QMenuBar *build(QWidget *window);

} // namespace MenuBarView
