// MenuStart: what the main menu and a first install's welcome menu do alike. The first of them to
// open in a launch records the day's login (and the point balance with it); a press on either
// starts a run of the menus' mode (a level, or an endless run when the command line asked for
// one) and counts the start.
#pragma once

namespace game {

struct MenuStart {
    // Once a launch, by whichever menu opens first: on a new day, counts the login and sends the
    // point balance to analytics. Later calls do nothing (and read nothing from the store).
    static void RecordLogin();
    // Starts a run of Game::MenuMode() and counts one more started game (the count stops at 3).
    static void StartRun();

    // As at a fresh launch (tests).
    static void ResetLaunch() { sLoginChecked = false; }

  private:
    static inline bool sLoginChecked = false;
};

}  // namespace game
