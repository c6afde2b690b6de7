/*
 * Checks the queue that keeps input back while a duplicate is shown, replaying it in order on
 * release, and the sum that gives the time left of the hold.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "logging/HeldInput.h"

TEST(HeldInput, WhatWaitsIsHandledInOrderWhenTheHoldEnds) {
    HeldInput held;
    QStringList handled;
    held.hold([&] { handled << "a"; });
    held.hold([&] { handled << "b"; });
    EXPECT_TRUE(held.holding());
    EXPECT_TRUE(handled.isEmpty());
    held.release();
    EXPECT_FALSE(held.holding());
    EXPECT_EQ(handled, (QStringList{"a", "b"}));
}

TEST(HeldInput, InputThatStartsANewHoldMakesTheRestWaitAgain) {
    HeldInput held;
    QStringList handled;
    // The first action starts a new hold during release, so its own follow-up goes ahead of the
    // key that was already waiting.
    held.hold([&] {
        handled << "enter";
        held.hold([&] { handled << "after the new duplicate"; });
    });
    held.hold([&] { handled << "next key"; });
    held.release();
    EXPECT_EQ(handled, QStringList{"enter"});
    EXPECT_TRUE(held.holding());
    held.release();
    EXPECT_EQ(handled, (QStringList{"enter", "after the new duplicate", "next key"}));
}

TEST(HeldInput, DropForgetsWhatWaitsButKeepsHolding) {
    HeldInput held;
    bool handled = false;
    held.hold([&] { handled = true; });
    held.drop();
    EXPECT_TRUE(held.holding());
    held.release();
    EXPECT_FALSE(handled);
}

TEST(HeldInput, TheHoldRunsThreeSecondsFromTheDuplicate) {
    const QDateTime dupe(QDate(2012, 2, 18), QTime(21, 30, 10), Qt::UTC);
    struct Case {
        qint64 msAfter;
        qint64 left;
    };
    // 1200 ms after the duplicate, 1800 of 3000 are left. A time before the duplicate gives 0, so
    // a clock set back cannot prolong the hold.
    for (Case c :
         {Case{0, 3000}, Case{1200, 1800}, Case{2999, 1}, Case{3000, 0}, Case{60000, 0}, Case{-5000, 0}}) {
        EXPECT_EQ(dupeHoldLeft(dupe, dupe.addMSecs(c.msAfter)), c.left) << c.msAfter;
    }
    EXPECT_EQ(dupeHoldLeft(QDateTime(), dupe), 0);
}
