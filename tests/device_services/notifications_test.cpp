/*
 * Drives the notification manager against a simulated clock and reads back what the platform was
 * given. The fixture starts at noon on 10 January 2026. Tests register notifications and then send
 * the application to the background, which is when the manager hands its plan over. A refusal
 * shows as a false result and sometimes also as a logged error, which the test takes and matches.
 * The last tests cover the demo controller's buttons and the obsolete builder.
 */
#include "device_services/notifications/notification_manager.h"
#include "device_services/notifications/obsolete_notifications.h"
#include "device_test.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "services/native/native_facades.h"
#include "services/services.h"

namespace {

using namespace Modules::Notification;
using Base::DateTime;
using Modules::General::ZmApplicationStateRegister::ApplicationChangedState;
using testing::HasSubstr;

DateTime January(int day, int hour, int minute = 0) {
    return {2026, 1, day, hour, minute};
}

class Notifications : public Testing::DeviceTest {
protected:
    Notifications() {
        SetLocalTime(January(10, 12));
        manager.Initialize();
    }

    // showCount is a number of consecutive days: a notification for the 11th with a count of 2
    // takes up the 11th and the 12th.
    bool Register(const std::string& id, DateTime date, int showCount = 1) {
        return manager.RegisterLocalNotification({id, "text", date, showCount});
    }

    /// Goes to the background, and lists what the platform then holds.
    static Texts Planned() {
        ApplicationChangedState(false);
        Texts times;
        for (const auto& [id, notification] : Engine::Notifications::Scheduled()) {
            times.push_back(notification.fireTime.ToString("dd HH:mm"));
        }
        return times;
    }

    NotificationManager manager;
};

TEST_F(Notifications, NightTimesMoveIntoTheComingDaytime) {
    // Hours from 22 to 9 count as night: the time moves to hour 10 and keeps its minutes, so 09:59
    // becomes 10:59. From 22:00 on it also moves to the next day, past the month's end if need be.
    const std::pair<DateTime, const char*> cases[] = {
        {January(11, 0, 5), "11 10:05"}, {January(11, 9, 59), "11 10:59"},
        {January(11, 10), "11 10:00"},   {January(11, 21, 59), "11 21:59"},
        {January(11, 22), "12 10:00"},   {January(31, 23, 30), "01 10:30"},
    };
    for (const auto& [wanted, planned] : cases) {
        // The same id serves for each case, and a second registration under a live id is refused.
        manager.ClearAllNotifications();
        EXPECT_TRUE(Register("id", wanted));
        EXPECT_EQ(Planned(), Texts{planned});
    }
}

TEST_F(Notifications, OnlyAMovedTimeLooksForAFreeHour) {
    Register("b", January(11, 11, 15));
    Register("a", January(11, 10));
    // 12:00 is only 45 minutes after 11:15, and a daytime request is refused rather than moved.
    EXPECT_FALSE(Register("clash", January(11, 12)));
    // Tries 10:30 first, 30 minutes from 10:00, then 11:30, 15 minutes from 11:15; 12:30 is the
    // first hour with enough room.
    EXPECT_TRUE(Register("night", January(10, 23, 30)));
    EXPECT_EQ(Planned(), (Texts{"11 11:15", "11 10:00", "11 12:30"}));

    // Nine more requests for 10:30 take the half hours from 13:30 to 21:30. A tenth would land at
    // 22:30, which is night, so it fails.
    for (int hour = 13; hour <= 21; ++hour) {
        EXPECT_TRUE(Register(std::to_string(hour), January(11, 3, 30)));
    }
    EXPECT_FALSE(Register("full", January(11, 3, 30)));
    EXPECT_EQ(Planned().back(), "11 21:30");
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("less, then minimal, notification clash"), HasSubstr("full")));
}

TEST_F(Notifications, OnlyDaysWithinTheComingYearCount) {
    EXPECT_FALSE(Register("now", January(10, 12)));
    EXPECT_FALSE(Register("never", January(11, 12), 0));
    // The showing on the 9th has passed, but the one on the 10th at 15:00 is still ahead.
    EXPECT_TRUE(Register("begun", January(9, 15), 2));
    EXPECT_FALSE(Register("begun", January(20, 15)));
    // A single error: the refusals of a time equal to now and of a zero count are silent.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("id already exists")));

    // Asks for noon on 8, 9 and 10 January 2027. The last is a full year ahead and is dropped with
    // an error, yet the call succeeds for the other two.
    EXPECT_TRUE(Register("far", {2027, 1, 8, 12}, 3));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("is to big")));
    EXPECT_EQ(Planned(), (Texts{"10 15:00", "08 12:00", "09 12:00"}));
    TakeErrors();

    // The day a year ahead of 29 February does not exist, so this checks the limit where it has no
    // exact date.
    SetLocalTime({2028, 2, 29, 12});
    EXPECT_TRUE(Register("leap", {2029, 2, 28, 11}));
}

TEST_F(Notifications, ThePlatformHoldsThemOnlyInTheBackground) {
    Register("a", January(11, 12), 2);
    Register("b", January(11, 15));
    EXPECT_TRUE(Engine::Notifications::Scheduled().empty());
    EXPECT_EQ(Planned().size(), 3u);
    const auto shown = Engine::Notifications::Scheduled().begin()->second;
    EXPECT_EQ(shown.title, Engine::Application::ProductName());
    EXPECT_TRUE(Engine::Notifications::Channels().contains(shown.channelId));

    manager.UnregisterLocalNotification("a");
    EXPECT_EQ(Engine::Notifications::Scheduled().size(), 1u);
    EXPECT_TRUE(Register("a", January(11, 12)));
    ApplicationChangedState(true);
    EXPECT_TRUE(Engine::Notifications::Scheduled().empty());
}

TEST_F(Notifications, SwitchedOffTheyStayOffAndTheQueueStillGoesOn) {
    manager.SetNotificationsEnabled(false);
    Register("a", January(11, 12));
    EXPECT_TRUE(Planned().empty());

    RestartEngine();
    NotificationManager next;
    int completions = 0;
    // Completion must be reported once although notifications are off, or whatever waits for this
    // service would not go on.
    next.InitilizeService(Modules::General::Services::Container(), [&] { ++completions; }, {});
    next.Initialize();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(next.AreNotificationsEnabled());
}

TEST_F(Notifications, TheDemoListensOnlyWhileItIsActive) {
    // Three fields share the button "Other", so a click on "Week" reaches only the repeatable one,
    // which plans seven notifications.
    const auto demo = Build(R"({"components": [{"type": "Modules.Notification.DemoNotificationController",
        "sendMinuteNotificationButton": "Other", "sendHourNotificationButton": "Other",
        "clearNotificationsButton": "Other", "sendRepeatableMinuteNotificationButton": "Week"}],
        "children": [{"name": "Week", "rect": "fill", "components": [{"type": "Engine.Button"}]},
                     {"name": "Other", "rect": "fill", "components": [{"type": "Engine.Button"}]}]})");
    Step();
    const auto week = demo->GetComponentInChildren<Engine::Button>();
    week->Clicked.Raise();
    EXPECT_EQ(Planned().size(), 7u);
    demo->SetActive(false);
    EXPECT_TRUE(week->Clicked.IsEmpty());
}

TEST_F(Notifications, TheDemoWiresTheButtonsItHasAndSkipsTheMissingOnes) {
    const auto demo = Build(R"({"components": [{"type": "Modules.Notification.DemoNotificationController",
        "sendRepeatableMinuteNotificationButton": "Week"}],
        "children": [{"name": "Week", "rect": "fill", "components": [{"type": "Engine.Button"}]}]})");
    Step();
    demo->GetComponentInChildren<Engine::Button>()->Clicked.Raise();
    EXPECT_EQ(Planned().size(), 7u);
}

TEST_F(Notifications, TheObsoleteModuleReadsItsLookAndNamesWhatIsMissing) {
    Obsolete::ZmNotificationManager::Init();
    EXPECT_EQ(static_cast<std::uint32_t>(Obsolete::ZmNotificationManager::Look().titleColor), 0xff000000);
    EXPECT_FALSE(Obsolete::ZmNotificationManager::Look().viewIconName);

    Obsolete::NotificationDataBuilder builder;
    builder.SetKey("");
    EXPECT_THAT([&] { builder.Build(); }, testing::Throws<Base::ArgumentNullError>(
                                              testing::Property(&Base::ArgumentError::ParameterName, "Id")));
    EXPECT_EQ(builder.SetId("id").SetTitle("title").Build().DaysRepeat, 1);
}

}  // namespace
