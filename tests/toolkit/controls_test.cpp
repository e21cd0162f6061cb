// Controls: value changes raise their events once, groups, lists, fonts, placement in scale units.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "toolkit/controls/controls.h"
#include "toolkit/drawing/font_substitutes.h"
#include "toolkit/forms/form.h"
#include "toolkit/runtime/run_time.h"
#include "toolkit_test_form.h"

namespace toolkit_test {
namespace {

using ControlsTest = LoadedFormTest;

// Four kinds of control go through the same three rounds: the value they already have, a new
// value, and that new value again. The counts must read 0, then 1, then still 1.
TEST_F(ControlsTest, SettingAValueRaisesTheEventOnlyWhenItChanges)
{
    auto* check = new tk::CheckBox(form, QStringLiteral("&B"));
    auto* scroll = new tk::HScrollBar(form, 0, 2, 1);
    auto* combo = new tk::ComboBox(form);
    auto* text = new tk::TextBox(form);
    combo->AddItem(QStringLiteral("a"));
    combo->AddItem(QStringLiteral("b"));
    int checks = 0, scrolls = 0, combos = 0, texts = 0;
    check->onClick = [&] { ++checks; };
    scroll->onChange = [&] { ++scrolls; };
    combo->onClick = [&] { ++combos; };
    text->onChange = [&] { ++texts; };

    // These are the starting values: unchecked, the 1 given to the constructor, no selection,
    // empty text.
    check->SetValue(0);
    scroll->SetValue(1);
    combo->SetListIndex(-1);
    text->SetText({});
    // Comparing the four counters as one vector prints them all when a single one is off.
    EXPECT_EQ(std::vector<int>({checks, scrolls, combos, texts}), std::vector<int>({0, 0, 0, 0}));

    // Each value differs from the current one, so each handler runs exactly once.
    check->SetValue(1);
    scroll->SetValue(2);
    combo->SetListIndex(1);
    text->SetText(QStringLiteral("2008/1/13"));
    EXPECT_EQ(std::vector<int>({checks, scrolls, combos, texts}), std::vector<int>({1, 1, 1, 1}));

    check->SetValue(1);
    scroll->SetValue(2);
    combo->SetListIndex(1);
    text->SetText(QStringLiteral("2008/1/13"));
    EXPECT_EQ(std::vector<int>({checks, scrolls, combos, texts}), std::vector<int>({1, 1, 1, 1}));
    EXPECT_EQ(combo->Text(), QStringLiteral("b"));
    EXPECT_EQ(check->Value(), 1);
}

TEST_F(ControlsTest, ScrollBarChangeMayResetTheValueFromInsideItsHandler)
{
    auto* stepper = new tk::HScrollBar(form, 0, 2, 1);
    std::vector<int> seen;
    // SetValue inside the handler enters the handler again before the outer call returns. The test
    // for 1 ends this: the nested call sees 1 and sets nothing more.
    stepper->onChange = [&] {
        seen.push_back(stepper->Value());
        if (stepper->Value() != 1)
            stepper->SetValue(1);
    };
    stepper->SetValue(2);
    // Setting 2 records 2, and the reset records 1, so both changes are reported and in that
    // order.
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
    seen.clear();
    // Takes the slider's own action instead of SetValue: 1 steps to 0, and the handler brings it
    // back to 1.
    stepper->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the left arrow
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    EXPECT_EQ(stepper->Value(), 1);
}

TEST_F(ControlsTest, ScrollBarKeysStepAsItsArrowsPoint)
{
    auto* stepper = new tk::HScrollBar(form, 0, 2, 1);
    // Left, Up and PageUp lower the value, the other three raise it.
    for (const auto& [key, stepped] : std::vector<std::pair<Qt::Key, int>>{
             {Qt::Key_Left, 0}, {Qt::Key_Up, 0}, {Qt::Key_PageUp, 0},
             {Qt::Key_Right, 2}, {Qt::Key_Down, 2}, {Qt::Key_PageDown, 2}}) {
        // Back to the middle of 0 to 2 before each key, so that a step either way has room and no
        // key depends on the one before.
        stepper->SetValue(1);
        QTest::keyClick(stepper, key);
        EXPECT_EQ(stepper->Value(), stepped) << QTest::toString(key);
    }
}

TEST_F(ControlsTest, ScrollBarShowsAFocusMarkWhileItHasTheFocus)
{
    auto* stepper = new tk::HScrollBar(form, 0, 2, 1);
    auto* other = new tk::TextBox(form);
    stepper->resize(24, 19);
    form.Show();
    // Focus reaches a control only in the active window, so nothing below would mean anything
    // without this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
    other->SetFocus();
    // The reference picture, taken while the text box has the focus. The later pictures must
    // differ from it with the focus and equal it again without, which also shows that nothing else
    // in the picture changes.
    const QImage unfocused = stepper->grab().toImage();
    stepper->SetFocus();
    EXPECT_NE(stepper->grab().toImage(), unfocused);
    other->SetFocus();
    EXPECT_EQ(stepper->grab().toImage(), unfocused);
}

TEST_F(ControlsTest, OptionButtonsFormOneGroupPerContainerAndClickWhenSelected)
{
    auto* frame = new tk::Frame(form, QStringLiteral("frame"), true);
    tk::OptionButton* onForm[] = {new tk::OptionButton(form), new tk::OptionButton(form)};
    // The parent decides the group: two buttons directly on the form, two in the frame.
    tk::OptionButton* inFrame[] = {new tk::OptionButton(*frame), new tk::OptionButton(*frame)};
    // At 15 twips per pixel this is 81 x 17 pixels, 20 pixels down. The mouse click at (6, 8)
    // further below must land on this button and not on its neighbour.
    inFrame[0]->Move(0, 300, 1215, 255);  // twips: below its neighbour
    // One log for all four buttons, so that the order across both groups is checked as well.
    std::vector<std::string> clicks;
    onForm[0]->onClick = [&] { clicks.push_back("form0"); };
    onForm[1]->onClick = [&] { clicks.push_back("form1"); };
    inFrame[0]->onClick = [&] { clicks.push_back("frame0"); };
    inFrame[1]->onClick = [&] { clicks.push_back("frame1"); };

    onForm[0]->SetValue(true);
    inFrame[1]->SetValue(true);
    onForm[0]->SetValue(true);  // already selected: nothing
    onForm[1]->SetValue(true);
    // The repeated selection of the first button adds nothing, and neither does its deselection
    // when the second one is chosen: only the button that becomes selected clicks.
    EXPECT_EQ(clicks, (std::vector<std::string>{"form0", "frame1", "form1"}));
    EXPECT_FALSE(onForm[0]->Value());
    // The selections made on the form in between left the frame's group alone.
    EXPECT_TRUE(inFrame[1]->Value());

    onForm[1]->SetValue(false);  // code may leave a group without a selection
    EXPECT_FALSE(onForm[0]->Value() || onForm[1]->Value());
    form.Show();
    QTest::mouseClick(inFrame[0], Qt::LeftButton, {}, QPoint(6, 8));  // on its circle: the user's choice raises the same Click
    EXPECT_EQ(clicks.back(), "frame0");
}

TEST_F(ControlsTest, AccessKeysOfCheckBoxesAndOptionButtonsClickThemAtOnce)
{
    auto* check = new tk::CheckBox(form, QStringLiteral("効果音を鳴らす(&E)"));
    auto* option = new tk::OptionButton(form, QStringLiteral("明日(&W)"));
    option->Move(0, 40);
    // Both handlers share the counter, so the final 2 together with the two value checks means one
    // click for each key.
    int clicks = 0;
    check->onClick = [&] { ++clicks; };
    option->onClick = [&] { ++clicks; };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
    QTest::keyClick(form.Window()->windowHandle(), Qt::Key_E, Qt::AltModifier);  // as typed
    EXPECT_EQ(check->Value(), 1);
    // The access key moves the focus to the check box in addition to toggling it.
    EXPECT_EQ(form.Window()->focusWidget(), check);
    QTest::keyClick(form.Window()->windowHandle(), Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(option->Value());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ControlsOffTheTabOrderTakeTheFocusOnlyFromCode)
{
    auto* off = new tk::PictureButton(form);
    auto* first = new tk::PictureButton(form);
    auto* second = new tk::PictureButton(form);
    off->SetTabStop(false);
    // The control without a tab stop is listed first on purpose: the initial focus must still pass
    // it over and go to the second in the list.
    form.SetTabOrder({off, first, second});
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
    EXPECT_EQ(form.Window()->focusWidget(), first);
    // Tab leads from first to second and then wraps round to first, again without stopping at the
    // excluded control.
    for (QWidget* next : {static_cast<QWidget*>(second), static_cast<QWidget*>(first)}) {
        QTest::keyClick(form.Window()->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(form.Window()->focusWidget(), next);
    }
    // A call from code is not bound by the tab stop.
    off->SetFocus();
    EXPECT_EQ(form.Window()->focusWidget(), off);
}

TEST_F(ControlsTest, ComboBoxStartsWithoutSelectionAndClearRaisesNothing)
{
    auto* combo = new tk::ComboBox(form);
    int clicks = 0;
    combo->onClick = [&] { ++clicks; };
    combo->AddItem(QStringLiteral("セルカのテーマ.mid"));
    combo->AddItem(QStringLiteral("other.rmi"));
    // A plain QComboBox selects the first item put into an empty list; this control must stay at
    // -1 with an empty text.
    EXPECT_EQ(combo->ListIndex(), -1);
    EXPECT_EQ(combo->Text(), QString());
    EXPECT_EQ(combo->ListCount(), 2);
    EXPECT_EQ(combo->List(1), QStringLiteral("other.rmi"));
    combo->SetListIndex(0);
    combo->AddItem(QStringLiteral("third.mid"));
    // Adding a further item leaves the selection where it was.
    EXPECT_EQ(combo->ListIndex(), 0);
    combo->Clear();
    EXPECT_EQ(combo->ListIndex(), -1);
    // The one click comes from SetListIndex(0). Clear took the index from 0 back to -1 without
    // another.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, FileListShowsOrdinaryMatchingFilesSortedByName)
{
    QTemporaryDir folder;
    // Each name tests one rule: A.MID matches despite its capitals, .hidden.mid is left out
    // although it matches, and notes.txt fits neither pattern.
    for (const char* name : {"b.mid", "A.MID", "c.rmi", ".hidden.mid", "notes.txt", "セルカのテーマ.mid"}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder whose name fits the pattern must not be listed as a file.
    QDir(folder.path()).mkdir(QStringLiteral("folder.mid"));
    auto* files = new tk::FileListBox(form);
    files->SetPattern(QStringLiteral("*.mid;*.rmi"));
    files->SetPath(folder.path());
    QStringList listed;
    for (int i = 0; i < files->ListCount(); ++i)
        listed << files->List(i);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("A.MID"), QStringLiteral("b.mid"), QStringLiteral("c.rmi"),
                                   QStringLiteral("セルカのテーマ.mid")}));
    // An index past the end gives an empty string.
    EXPECT_EQ(files->List(99), QString());
    // Moving to a folder that does not exist empties the list; the four earlier names must not
    // stay behind.
    files->SetPath(folder.filePath(QStringLiteral("missing")));
    EXPECT_EQ(files->ListCount(), 0);
}

TEST_F(ControlsTest, FontsReadBackTheFamilyTheyGotAndKeepSizeAndWeight)
{
    struct Case {
        const char* name;
        const char* readBack;  // nullptr: anything but the name
    };
    // The IPA fonts have to be installed for these expectations. The MS names read back as the
    // family that replaced them, an installed name reads back as itself, and for the last one any
    // replacement will do.
    for (const Case& c : {Case{"ＭＳ ゴシック", "IPAGothic"}, Case{"ＭＳ Ｐゴシック", "IPAPGothic"},
                          Case{"ＭＳ Ｐ明朝", "IPAPMincho"}, Case{"IPAGothic", "IPAGothic"},
                          Case{"HG丸ｺﾞｼｯｸM-PRO", nullptr}}) {
        tk::Label label(form, QStringLiteral("A"));
        label.SetFont(QString::fromUtf8(c.name), 9, true);
        if (c.readBack)
            EXPECT_EQ(label.FontName(), QString::fromUtf8(c.readBack)) << c.name;
        else
            EXPECT_NE(label.FontName(), QString::fromUtf8(c.name));
        // The replacement of the family must not disturb the other two properties. Bold is checked
        // both in the control's property and in the QFont it draws with.
        EXPECT_EQ(label.FontSize(), 9);
        EXPECT_TRUE(label.FontBold());
        EXPECT_TRUE(label.font().bold());
    }
}

TEST(FontSubstitutesTest, OnlyTheExactFamilyNameCountsAsInstalled)
{
    const QStringList families = QFontDatabase::families();
    // first() needs a list that is not empty.
    ASSERT_FALSE(families.isEmpty());
    const QString family = families.first();
    EXPECT_TRUE(tk::FontSubstitutes::IsInstalled(family));
    // A name without lower case letters equals its upper case form, so it could not show whether
    // case counts; the check is then left out.
    if (family.toUpper() != family) {
        EXPECT_FALSE(tk::FontSubstitutes::IsInstalled(family.toUpper()));
    }
    // A family the system maps to a substitute is not installed itself.
    EXPECT_FALSE(tk::FontSubstitutes::IsInstalled(QStringLiteral("ＭＳ ゴシック")));
}

// A text that fits shows the same whichever end the cursor stands at; one that does not scrolls.
TEST_F(ControlsTest, TextBoxesNarrowTheirLettersJustEnoughForTheWidestSample)
{
    const QString wide = QStringLiteral("8888/88/88");
    // At 73 pixels the wide sample needs narrowing, at 200 it fits as it is.
    for (const int width : {73, 200}) {
        SCOPED_TRACE(width);
        tk::TextBox box(form);
        box.Move(0, 0, width, 19);
        // The narrow sample comes first and the wide one last, so the result has to follow the
        // widest and not simply the first.
        box.FitLetterSpacingTo({QStringLiteral("1111/11/11"), wide});
        box.SetText(wide);
        // The cursor goes to the start and then behind the last letter. Were the text even
        // slightly too wide, the box would scroll for the second position and the two pictures
        // would differ.
        box.SetSelStart(0);
        const QImage atStart = box.grab().toImage();
        box.SetSelStart(int(wide.size()));
        EXPECT_EQ(box.grab().toImage(), atStart);
        // With room to spare the spacing stays exactly 0: letters are narrowed when needed but
        // never spread.
        if (width == 200)
            EXPECT_EQ(box.font().letterSpacing(), 0);
        else
            EXPECT_LT(box.font().letterSpacing(), 0);
    }
}

TEST_F(ControlsTest, LabelsSpaceTheirCaptionToAWidthAndKeepItThroughFontChanges)
{
    // The same 40 underscores are fitted to two widths, and neither may be met by the font's
    // natural spacing.
    for (const int width : {100, 300}) {
        tk::Label label(form, QString(40, QLatin1Char('_')));
        // With automatic sizing the label's width follows its caption, so Width() below measures
        // the spaced text.
        label.SetAutoSize(true);
        label.FitCaptionToWidth(width);
        // One pixel of tolerance leaves room for rounding in the text's measure.
        EXPECT_NEAR(label.Width(), width, 1) << width;
        const double spacing = label.font().letterSpacing();
        EXPECT_NE(spacing, 0) << width;
        // Choosing a family sets the font anew; the fitted spacing has to be carried over
        // unchanged.
        label.SetFontName(QStringLiteral("ＭＳ ゴシック"));
        EXPECT_EQ(label.font().letterSpacing(), spacing) << width;
    }
}

TEST_F(ControlsTest, PointSizesFollowTheScreensTwipsPerPixel)
{
    // A point is 20 twips, so 9 points are 180 twips: 180 / 15 = 12 pixels and 180 / 12 = 15
    // pixels.
    for (const auto& [twips, pixels] : std::vector<std::pair<int, int>>{{15, 12}, {12, 15}}) {
        // Set before the label exists, so that its font is made for this screen.
        tk::testing::SetScreen(twips, 1024, 768);
        tk::Label label(form, QStringLiteral("A"));
        label.SetFont(QStringLiteral("ＭＳ ゴシック"), 9);
        EXPECT_EQ(QFontInfo(label.font()).pixelSize(), pixels) << twips;
    }
}

TEST_F(ControlsTest, ControlsArePlacedInTheirContainersScaleUnit)
{
    struct Case {
        int twipsPerPixel;
        QRect frame, text;
    };
    // The frame's numbers are pixels already and stay the same on both screens. The text box's are
    // twips: 1095 x 285 is 73 x 19 at 15 twips per pixel, and 91.25 x 23.75, rounded to 91 x 24,
    // at 12.
    for (const Case& c : {Case{15, QRect(504, 136, 97, 19), QRect(0, 0, 73, 19)},
                          Case{12, QRect(504, 136, 97, 19), QRect(0, 0, 91, 24)}}) {
        tk::testing::SetScreen(c.twipsPerPixel, 1024, 768);
        TestForm pixelForm;
        tk::Frame* frame = nullptr;
        tk::TextBox* text = nullptr;
        // Load has to run this before the two pointers are read, and they are used only until
        // Unload.
        pixelForm.build = [&](TestForm& f) {
            frame = new tk::Frame(f);
            frame->Move(504, 136, 97, 19);  // the form's pixels
            text = new tk::TextBox(*frame);
            text->Move(0, 0, 1095, 285);    // twips inside the frame
        };
        pixelForm.Load();
        EXPECT_EQ(frame->geometry(), c.frame);
        EXPECT_EQ(text->geometry(), c.text);
        pixelForm.Unload();
    }
    tk::testing::SetScreen(15, 1024, 768);
    tk::FormStyle twipsStyle = PixelStyle();
    // On a form in twips, its direct children are placed in twips too.
    twipsStyle.scaleMode = tk::ScaleMode::Twips;
    TestForm twipsForm(twipsStyle);
    twipsForm.Load();
    tk::Label label(twipsForm, QStringLiteral("x"));
    label.Move(1320, 480, 3615, 960);
    // Divided by 15: 1320 is 88, 480 is 32, 3615 is 241 and 960 is 64. Left() still answers in the
    // container's unit, not in pixels.
    EXPECT_EQ(label.geometry(), QRect(88, 32, 241, 64));
    EXPECT_EQ(label.Left(), 1320);
    twipsForm.Unload();
}

TEST_F(ControlsTest, LabelSizesToItsTextAndShowsAmpersandsAsAsked)
{
    tk::Label mnemonic(form, QStringLiteral("&T"));
    tk::Label plain(form, QStringLiteral("T"));
    tk::Label literal(form, QStringLiteral("&T"));
    literal.SetUseMnemonic(false);
    for (tk::Label* label : {&mnemonic, &plain, &literal})
        label->SetAutoSize(true);
    // As a mnemonic the ampersand takes no room, so the caption measures like a bare T.
    EXPECT_EQ(mnemonic.size(), plain.size());
    EXPECT_GT(literal.width(), mnemonic.width());
    // With mnemonics off the ampersand is an ordinary letter: it widens the label and gives no
    // access key.
    EXPECT_EQ(literal.AccessKey(), QChar());
    const int oneAmpersand = literal.width();
    // A new caption, and then a new font size, must each make the label measure itself again.
    literal.SetCaption(QStringLiteral("&T&T"));
    EXPECT_GT(literal.width(), oneAmpersand);
    literal.SetFontSize(18);
    EXPECT_GT(literal.height(), plain.height());
}

TEST_F(ControlsTest, LabelRaisesMouseDownWithAnyButtonThenClick)
{
    auto* label = new tk::Label(form, QStringLiteral("tab"));
    label->Move(10, 10, 50, 20);
    std::vector<std::string> events;
    // Written as button, shift state, then position, for example "down 2 1 5,6" for the right
    // button with Shift held at (5, 6).
    label->onMouseDown = [&](int button, int shift, double x, double y) {
        events.push_back("down " + std::to_string(button) + " " + std::to_string(shift) + " " +
                         std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
    label->onClick = [&] { events.push_back("click"); };
    QTest::mouseClick(label, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 6));
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(1, 2));
    // Each press reports the mouse down before the click, and the right button clicks just as the
    // left one does.
    EXPECT_EQ(events, (std::vector<std::string>{"down 2 1 5,6", "click", "down 1 0 1,2", "click"}));
}

TEST_F(ControlsTest, PictureButtonShowsItsFaceCentredAndTheDisabledFaceWhileDisabled)
{
    // Both faces are larger than the 97 x 29 button and of one flat colour, so the pixel at its
    // middle, (48, 14), tells which of them is shown.
    QImage face(123, 37, QImage::Format_RGB32);
    face.fill(Qt::magenta);
    QImage disabled(123, 37, QImage::Format_RGB32);
    disabled.fill(Qt::gray);
    auto* button = new tk::PictureButton(form, face, disabled);
    button->Move(0, 0, 97, 29);
    int clicks = 0;
    button->onClick = [&] { ++clicks; };
    EXPECT_EQ(button->grab().toImage().pixel(48, 14), QColor(Qt::magenta).rgb());
    button->SetEnabled(false);
    EXPECT_EQ(button->grab().toImage().pixel(48, 14), QColor(Qt::gray).rgb());
    button->SetEnabled(true);
    QTest::mouseClick(button, Qt::LeftButton);
    button->Press();
    // One click from the mouse and one from Press(), which raises the same event from code.
    EXPECT_EQ(clicks, 2);
}

// The form's drawing under and beside a picture button changes; the button's pixels do not.
TEST_F(ControlsTest, DrawingOnTheFormDoesNotRepaintAPictureButton)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            // Counts only and lets the event go on to the button. The counter is destroyed before
            // the button, and Qt then drops it as a filter by itself.
            return false;
        }
    } counter;
    QImage face(20, 20, QImage::Format_RGB32);
    face.fill(Qt::magenta);
    auto* button = new tk::PictureButton(form, face);
    button->Move(10, 10, 50, 30);
    form.Show();
    // Lets the first paint of the shown form happen before counting begins.
    QCoreApplication::processEvents();
    button->installEventFilter(&counter);
    tk::DrawingSurface& surface = form.Surface();
    surface.SetAutoRedraw(true);
    // The button covers x 10 to 59 and y 10 to 39. This line and the box below lie to the right of
    // it, at x 80 and beyond.
    surface.Line(100, 100, 105, 102, 0xFFFFFF);
    surface.Refresh();
    surface.FilledBox(80, 5, 90, 15, 0x00FF00);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    // (35, 25) is the middle of the button in the client area. It is mapped to the window because
    // the picture is of the whole window.
    EXPECT_EQ(form.Window()->grab().toImage().pixel(form.Client()->mapTo(form.Window(), QPoint(35, 25))),
              QColor(Qt::magenta).rgb());
    counter.paints = 0;  // grab() painted it
    button->SetFace(face);  // the button's own changes still show
    QCoreApplication::processEvents();
    // Even the same face set again gives one repaint, which also proves that the counter works and
    // that the 0 above was not a missed event.
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(ControlsTest, ImageAtItsOwnSizeTakesThePicturesSizeAndPictureBoxHoldsItsPicture)
{
    QImage picture(16, 8, QImage::Format_ARGB32);
    picture.fill(qRgb(10, 20, 30));
    // The last argument chooses between the two ways: false lets the control take the picture's
    // size, true keeps the size given by Move.
    tk::Image plain(form, false);
    plain.SetPicture(picture);
    EXPECT_EQ(plain.size(), QSize(16, 8));
    tk::Image stretched(form, true);
    stretched.Move(0, 0, 32, 32);
    stretched.SetPicture(picture);
    EXPECT_EQ(stretched.size(), QSize(32, 32));

    tk::PictureBox box(form, 20, 10);
    box.SetPicture(picture);
    EXPECT_EQ(box.hDC()->pixel(3, 3), qRgb(10, 20, 30));
    // The box keeps its drawing as RGB32 although the picture given was ARGB32.
    EXPECT_EQ(box.hDC()->format(), QImage::Format_RGB32);
}

TEST_F(ControlsTest, TextBoxSelectionAndFocusEvents)
{
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
    auto* text = new tk::TextBox(form);
    auto* other = new tk::TextBox(form);
    std::vector<std::string> events;
    // Selects the whole text each time the focus arrives. The text is therefore set before
    // SetFocus: the handler reads its length, here 10.
    text->onGotFocus = [&] {
        events.push_back("got");
        text->SetSelStart(0);
        text->SetSelLength(int(text->Text().size()));
    };
    text->onLostFocus = [&] { events.push_back("lost"); };
    text->SetText(QStringLiteral("2026/12/27"));
    text->SetFocus();
    EXPECT_EQ(text->SelStart(), 0);
    EXPECT_EQ(text->SelLength(), 10);
    other->SetFocus();
    EXPECT_EQ(events, (std::vector<std::string>{"got", "lost"}));
    text->SetSelStart(5);
    // Limited to what follows the start: 10 letters less 5 leaves 5, not 99.
    text->SetSelLength(99);
    EXPECT_EQ(text->SelLength(), 5);
}

TEST_F(ControlsTest, TimersAreOffWhenCreatedAndTickOnlyWhileEnabledWithAnInterval)
{
    tk::Timer timer(form, 0);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    EXPECT_FALSE(timer.Enabled());
    // A QTimer with interval 0 fires on every pass of the event loop, so the 0 has to be held back
    // by the control.
    timer.SetEnabled(true);  // interval 0: no ticks
    QTest::qWait(10);
    EXPECT_EQ(ticks, 0);
    // An interval given while the timer is enabled sets it going, with no second SetEnabled.
    timer.SetInterval(1);
    // Two ticks show that it repeats and does not fire just once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }));
    timer.SetEnabled(false);
    // More than two ticks may have come by now, so the count is taken after the timer is off.
    const int stopped = ticks;
    QTest::qWait(10);
    EXPECT_EQ(ticks, stopped);
}

}  // namespace
}  // namespace toolkit_test
