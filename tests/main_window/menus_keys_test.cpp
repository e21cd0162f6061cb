// Menus, buttons, letter keys and shortcuts of the main window.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "main_window_fixture.h"

namespace main_window_test {
namespace {

using namespace modSelka;

using MenusKeysTest = MainWindowTest;

// Flattens the menus into one list, so that a single comparison covers order, captions, separators
// and keys. A menu title stands bare, its items are indented by two blanks, a separator gives "
// -", and a shortcut follows in brackets, as in "  占う(&T) [F5]".
TEST_F(MenusKeysTest, MenuTreeWithCaptionsAndShortcuts)
{
    frmMain& main = ShownWindow();
    auto* bar = main.Window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList tree;
    for (QAction* menu : bar->actions()) {
        tree << menu->text();
        for (QAction* item : menu->menu()->actions())
            tree << (item->isSeparator() ? QStringLiteral("  -")
                                         : QStringLiteral("  ") + item->text() +
                                               (item->shortcut().isEmpty() ? QString()
                                                                           : QStringLiteral(" [") + item->shortcut().toString() + QStringLiteral("]")));
    }
    EXPECT_EQ(tree, (QStringList{
                        "占い(&F)", "  占う(&T) [F5]", "  -", "  設定(&P)...", "  -", "  終了(&X)",
                        "ヘルプ(&H)", "  説明(&R) [F1]", "  セルカの紹介(&M)... [Ctrl+M]", "  -", "  バージョン情報(&A)...",
                    }));
}

TEST_F(MenusKeysTest, FirstShowingFocusesTheFortuneButtonAndTabCyclesTheFiveControls)
{
    frmMain& main = ShownWindow();
    EXPECT_EQ(Focused(), main.cmd占う);
    // The list starts behind cmd占う, where the focus is after the first showing, and ends on it
    // again, so the fifth Tab proves that the cycle closes.
    const std::vector<QWidget*> cycle = {main.cmd設定, main.cmd終了, main.txt占う日, main.hsb占う日, main.cmd占う};
    for (QWidget* expected : cycle) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), expected);
    }
}

TEST_F(MenusKeysTest, LetterTRunsTheFortuneWithAnyModifiersFromAButton)
{
    frmMain& main = ShownWindow();
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                            Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        SCOPED_TRACE(int(modifiers));
        // The focus goes back to another button in each round; otherwise it would already be on
        // cmd占う from the round before and the check would prove nothing.
        main.cmd終了->SetFocus();
        shown.clear();
        Press(Qt::Key_T, modifiers);
        EXPECT_EQ(Focused(), main.cmd占う);
        EXPECT_EQ(shown, (std::vector<std::string>{"best", "worst", "rank"}));
    }
}

TEST_F(MenusKeysTest, LetterPOpensAFreshSettingsDialogEachTime)
{
    frmMain& main = ShownWindow();
    Press(Qt::Key_P);
    EXPECT_EQ(Focused(), main.cmd設定);
    main.cmd設定->Press();
    // One entry comes from the key, which moves the focus and opens the dialog by itself, the
    // other from the button press; newPref builds a new double for each call.
    EXPECT_EQ(shown, (std::vector<std::string>{"pref", "pref"}));
}

TEST_F(MenusKeysTest, LetterDFocusesTheDateBoxWithoutTypingAndLettersThenGoIntoIt)
{
    frmMain& main = ShownWindow();
    main.txt占う日->SetText(QStringLiteral("2008/1/13"));
    main.cmd設定->SetFocus();
    Press(Qt::Key_D);
    EXPECT_EQ(Focused(), main.txt占う日);
    EXPECT_EQ(main.txt占う日->Text(), QStringLiteral("2008/1/13"));
    // "2008/1/13" has 9 characters, so the whole date is selected and the next letter typed
    // replaces it.
    EXPECT_EQ(main.txt占う日->SelLength(), 9);
    EXPECT_EQ(main.m占う日入力中, 1);

    // These are the command letters. Typed here the first one replaces the selected date and the
    // others follow it, and the log stays empty because none of them ran as a command.
    for (Qt::Key key : {Qt::Key_T, Qt::Key_X, Qt::Key_P, Qt::Key_D})
        Press(key);
    EXPECT_EQ(main.txt占う日->Text(), QStringLiteral("txpd"));
    EXPECT_TRUE(shown.empty());

    main.txt占う日->SetText(QString());
    QTest::keyClicks(main.txt占う日, QStringLiteral("2008/1/13"));
    EXPECT_EQ(main.txt占う日->Text(), QStringLiteral("2008/1/13"));
    EXPECT_TRUE(shown.empty());

    // Enter in the box presses the default button: the fortune of the typed date.
    Press(Qt::Key_Return);
    EXPECT_EQ(shown, (std::vector<std::string>{"best", "worst", "rank"}));
    // The date typed character by character has reached the global that the fortune works with.
    EXPECT_EQ(g占う日, *tk::DateSerial(2008, 1, 13));

    // Once the box has lost the focus the letters are commands again.
    Activate();
    // Qt sends focus events only within the active window, and the fortune's windows had taken the
    // activation. The box must really lose the focus for m占う日入力中 to fall back to 0.
    main.cmd占う->SetFocus();
    EXPECT_EQ(main.m占う日入力中, 0);
    Press(Qt::Key_D);
    EXPECT_EQ(Focused(), main.txt占う日);
}

TEST_F(MenusKeysTest, AccessKeysMoveTheFocusToTheirControl)
{
    frmMain& main = ShownWindow();
    struct Case {
        Qt::Key key;
        QWidget* target;
    };
    for (const Case& c : {Case{Qt::Key_D, main.txt占う日}, Case{Qt::Key_P, main.cmd設定}}) {
        // Starting from a control that is no target makes the move visible for both keys.
        main.cmd終了->SetFocus();
        shown.clear();
        Press(c.key, Qt::AltModifier);
        EXPECT_EQ(Focused(), c.target);
    }
}

TEST_F(MenusKeysTest, ShortcutsWorkAlsoFromTheDateBox)
{
    // An empty file is enough: F1 asks only that ReadMe.txt exists in the program folder. Without
    // it nothing is opened, as the next test shows.
    QFile readMe(folder_ + QStringLiteral("/ReadMe.txt"));
    ASSERT_TRUE(readMe.open(QIODevice::WriteOnly));
    readMe.close();
    frmMain& main = ShownWindow();
    main.txt占う日->SetFocus();
    Press(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(shown, (std::vector<std::string>{"intro"}));
    shown.clear();
    Activate();   // shortcuts need the active window
    Press(Qt::Key_F5);
    EXPECT_EQ(shown, (std::vector<std::string>{"best", "worst", "rank"}));
    Activate();
    Press(Qt::Key_F1);
    EXPECT_EQ(opened, (std::vector<QString>{folder_ + QStringLiteral("/ReadMe.txt")}));
}

TEST_F(MenusKeysTest, ReadMeMissingGivesNoMessage)
{
    ShownWindow();
    Press(Qt::Key_F1);
    // Both recorders must stay empty: the shell is not asked to open a missing file, and the user
    // is not told of it.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(MenusKeysTest, VersionMenuItemShowsTheVersionWindow)
{
    frmMain& main = ShownWindow();
    auto* bar = main.Window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // Separators count as actions: in the help menu 説明 is 0, セルカの紹介 is 1, the separator is 2 and
    // バージョン情報 is 3.
    QAction* version = bar->actions().at(1)->menu()->actions().at(3);
    version->trigger();
    version->trigger();
    EXPECT_EQ(shown, (std::vector<std::string>{"about", "about"}));
    // The double only hides itself, so the same window is shown twice and stays loaded in between.
    EXPECT_TRUE(about.Loaded());
}

TEST_F(MenusKeysTest, LetterXSavesAndEnds)
{
    // The statement runs in a child process. Code 0 can only come from the program ending itself
    // on the key; if Press returned, _Exit(5) would fail the test.
    EXPECT_EXIT(
        {
            frmMain& main = ShownWindow();
            Press(Qt::Key_X);
            (void)main;
            std::_Exit(5);
        },
        ::testing::ExitedWithCode(0), "");
    // The child shares the folder with this process, so the file that it saved on its way out can
    // be checked here.
    EXPECT_GT(QFileInfo(IniPath()).size(), 0);
}

}  // namespace
}  // namespace main_window_test
