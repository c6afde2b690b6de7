#include <gtest/gtest.h>

#include <QPointer>

#include "shell/LogoWindow.h"
#include "support/TestApp.h"

// An unloaded window is deleted when control returns to the event loop; it never outlives the
// application object, which its timers and handlers reach (the logo's close timer, for one).
TEST(WindowLifetime, AnUnloadedWindowGoesWithTheApplicationAtTheLatest) {
    QPointer<LogoWindow> logo;
    {
        TestApp t;
        logo = &t.app->reach<LogoWindow>();
        t.app->unload<LogoWindow>();
        ASSERT_TRUE(logo) << "deleted only when the event loop runs";
    }
    EXPECT_FALSE(logo);
}
