// The date box and its day stepper.

#include "main_window_fixture.h"

namespace main_window_test {
namespace {

using namespace modSelka;

using DateBoxTest = MainWindowTest;

// The stepper rests at 1, so 0 and 2 are the values one step to either side of it.
enum Arrow { kLeft = 0, kRight = 2 };

TEST_F(DateBoxTest, StepperMovesTheDayAndRewritesTheText)
{
    const tk::DateValue today = tk::CalendarDay(tk::Today());
    struct Case {
        QString typed;
        Arrow arrow;
        QString expected;
    };
    // The cases cover month and year ends, a leap year (2008) and a century that is none (2100),
    // padded input and a time of day that is dropped. Empty or unreadable text steps from today.
    // The ends differ: a step left stops at 100/1/2, one day short of the first date, yet a typed
    // 100/1/1 stays as it is; a step right stops at 9999/12/31.
    const Case cases[] = {
        {"2008/1/13", kRight, "2008/1/14"},
        {"2008/1/13", kLeft, "2008/1/12"},
        {"2008/2/28", kRight, "2008/2/29"},
        {"2100/2/28", kRight, "2100/3/1"},
        {"2008/12/31", kRight, "2009/1/1"},
        {"2009/1/1", kLeft, "2008/12/31"},
        {"2008-01-05", kRight, "2008/1/6"},
        {"2008/01/05 10:30", kLeft, "2008/1/4"},
        {"", kRight, DateText(today + 1)},
        {"", kLeft, DateText(today - 1)},
        {"abc", kLeft, DateText(today - 1)},
        {"100/1/2", kLeft, "100/1/2"},
        {"100/1/3", kLeft, "100/1/2"},
        {"100/1/1", kLeft, "100/1/1"},
        {"100/1/1", kRight, "100/1/2"},
        {"9999/12/31", kRight, "9999/12/31"},
        {"9999/12/30", kRight, "9999/12/31"},
    };
    frmMain& main = NewWindow();
    main.Load();
    for (const Case& c : cases) {
        main.txt占う日->SetText(c.typed);
        main.hsb占う日->SetValue(c.arrow);
        EXPECT_EQ(main.txt占う日->Text(), c.expected) << c.typed.toStdString() << " arrow " << c.arrow;
        // The bar must be back at 1 after a step, or a second arrow in the same direction would
        // not change its value.
        EXPECT_EQ(main.hsb占う日->Value(), 1);
    }
}

// With setting 22 on, an empty box counts from tomorrow instead of today, so one step left is
// tomorrow - 1 = today.
TEST_F(DateBoxTest, WithTomorrowAsStartTheLeftArrowOnAnEmptyBoxGivesToday)
{
    WriteSettings({{22, "1"}});
    frmMain& main = NewWindow();
    main.Load();
    main.txt占う日->SetText(QString());
    main.hsb占う日->SetValue(kLeft);
    EXPECT_EQ(main.txt占う日->Text(), DateText(tk::CalendarDay(tk::Today())));
}

TEST_F(DateBoxTest, ArrowClicksStepTheDateAndLeaveTheThumbInTheMiddle)
{
    frmMain& main = ShownWindow();
    main.txt占う日->SetText(QStringLiteral("2008/1/13"));
    tk::HScrollBar* bar = main.hsb占う日;
    // The arrows lie at the two ends of the bar.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
    EXPECT_EQ(main.txt占う日->Text(), QStringLiteral("2008/1/14"));
    // Two clicks in a row, 14 to 13 to 12, show that the thumb returns to the middle between them
    // and neither click is lost.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(2, bar->height() / 2));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(2, bar->height() / 2));
    EXPECT_EQ(main.txt占う日->Text(), QStringLiteral("2008/1/12"));
    EXPECT_EQ(bar->Value(), 1);
}

TEST_F(DateBoxTest, FocusInTheBoxSelectsItsTextAndMarksTyping)
{
    frmMain& main = ShownWindow();
    main.txt占う日->SetText(QStringLiteral("2008/1/13"));
    EXPECT_EQ(main.m占う日入力中, 0);
    main.txt占う日->SetFocus();
    EXPECT_EQ(main.m占う日入力中, 1);
    EXPECT_EQ(main.txt占う日->SelStart(), 0);
    // 9 is the length of "2008/1/13", so the whole text is selected.
    EXPECT_EQ(main.txt占う日->SelLength(), 9);
    Press(Qt::Key_Tab);   // on to the stepper
    EXPECT_EQ(main.m占う日入力中, 0);
    Press(Qt::Key_Backtab);
    EXPECT_EQ(main.m占う日入力中, 1);
    EXPECT_EQ(main.txt占う日->SelLength(), 9);
}

}  // namespace
}  // namespace main_window_test
