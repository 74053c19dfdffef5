#pragma once

class MainWindow;
class SplashWindow;

// The start-up procedure: first-run chores (which on a first run load the
// main window invisibly, before the splash is shown), ExeName/Version
// upkeep, the updater clean-up, then the splash window. Returns false when
// the program was ended on the way (a failed first-run load).
bool Main();

// The settings defaults, the main window loaded (the desktop copy asks for
// it), then the launcher copied to the desktop. False when the load ended
// the program.
bool WriteFirstRunDefaults();

// The single main window, created on first use but not loaded.
MainWindow &MainWindowInstance();
bool MainWindowExists();
// True once the load handler has run for the single main window.
bool MainWindowLoaded();
// The main window, loaded if it is not yet (the load runs once per window);
// nullptr when the load ended the program.
MainWindow *LoadedMainWindow();

// The main window's load handler, in its fixed order. A step that fails ends
// the program with "Unrecoverable Error. Quiting" (returns false). Running
// it again on a loaded window does nothing.
bool RunMainWindowLoad(MainWindow &window);

// The single splash window, created (not shown) on first use.
SplashWindow &SplashInstance();
bool SplashExists();

// The continue click: hourglass, main window shown (loaded first when it is
// not), news, the wizard when "Start with the Wizard" is checked, splash gone.
// A click while one is being handled is ignored. False when the load ended
// the program.
bool ContinueFromSplash();

// Closing the main window: a year-to-date file downloaded in this run is
// removed, then the program ends. File > Exit ends at once.
void UnloadMainWindow();
void ExitProgram();

// Destroys the start-up's windows and forgets their state (window tests).
void DestroyStartupWindows();
