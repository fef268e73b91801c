// The daily login record: one day per calendar date however many launches, across restarts.
#include "game/data/login_manager.h"

#include <gtest/gtest.h>

#include "tests/game/data/records_fixture.h"

namespace {

using engine::DateTime;
using game::LoginManager;

class LoginManagerTest : public test::RecordsTest {
  protected:
    // What the main menu does when its view first opens.
    void OpenMainMenuAt(const DateTime& when) {
        engine::Clock::Pin(when);
        LoginManager* login = LoginManager::Instance();
        ASSERT_NE(login, nullptr);
        if (login->IsFirstLoginToday()) login->LoginToday();
    }

    LoginManager& login = Make<LoginManager>("LoginManager");
};

TEST_F(LoginManagerTest, ThreeDatesGiveThreeDaysHoweverManyLaunches) {
    EXPECT_EQ(login.LoginNumberOfDay(), 0);
    EXPECT_EQ(login.LastLoginTimeStr(), "");
    EXPECT_TRUE(login.IsFirstLoginToday());

    const DateTime launches[] = {
        {2026, 3, 1, 9, 0, 0},    {2026, 3, 1, 13, 30, 0},
        {2026, 3, 1, 23, 59, 59}, {2026, 3, 2, 0, 0, 1},   // just after midnight: a new day
        {2026, 3, 2, 18, 0, 0},   {2026, 3, 9, 7, 15, 0},  // days need not follow each other
        {2026, 3, 9, 7, 16, 0},
    };
    for (const DateTime& when : launches) {
        OpenMainMenuAt(when);
        ASSERT_TRUE(Store().Save());
        Relaunch();
    }
    EXPECT_EQ(login.LoginNumberOfDay(), 3);
    EXPECT_EQ(Store().GetInt("LoginDays"), 3);
    // The last counted login is the first launch of the last day, in the clock's text form.
    EXPECT_EQ(login.LastLoginTimeStr(), (DateTime{2026, 3, 9, 7, 15, 0}.ToText()));
    EXPECT_EQ(Store().GetString("LastLoginTime"), login.LastLoginTimeStr());

    // The same date a year or a month later is another day.
    OpenMainMenuAt({2027, 3, 9, 7, 15, 0});
    OpenMainMenuAt({2027, 4, 9, 7, 15, 0});
    EXPECT_EQ(login.LoginNumberOfDay(), 5);
}

TEST_F(LoginManagerTest, SameDayIgnoresTheTimeOfDay) {
    struct Case {
        DateTime a, b;
        bool same;
    };
    const Case cases[] = {
        {{2026, 5, 4, 0, 0, 0}, {2026, 5, 4, 23, 59, 59}, true},
        {{2026, 5, 4, 23, 59, 59}, {2026, 5, 5, 0, 0, 0}, false},
        {{2026, 5, 4, 12, 0, 0}, {2026, 6, 4, 12, 0, 0}, false},
        {{2026, 5, 4, 12, 0, 0}, {2025, 5, 4, 12, 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoginManager::CheckIsOneDay(c.a, c.b), c.same) << c.a.ToText() << " / " << c.b.ToText();
        EXPECT_EQ(LoginManager::CheckIsOneDay(c.b, c.a), c.same);
    }
}

TEST_F(LoginManagerTest, AnUnreadableLastLoginCountsANewDayAndIsReplaced) {
    Store().SetInt("LoginDays", 4);
    for (const char* bad : {"yesterday", "2026/13/45 99:00:00", " "}) {
        Store().SetString("LastLoginTime", bad);
        EXPECT_TRUE(login.IsFirstLoginToday()) << bad;
    }
    Store().SetInt("LastLoginTime", 20260301);  // wrong type: reads as never logged in
    EXPECT_TRUE(login.IsFirstLoginToday());

    OpenMainMenuAt({2026, 3, 1, 10, 0, 0});
    EXPECT_EQ(login.LoginNumberOfDay(), 5);
    EXPECT_TRUE(DateTime::Parse(login.LastLoginTimeStr()).has_value());
    OpenMainMenuAt({2026, 3, 1, 11, 0, 0});
    EXPECT_EQ(login.LoginNumberOfDay(), 5);
}

}  // namespace
