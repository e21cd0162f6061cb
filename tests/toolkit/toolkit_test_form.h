/*
 * Supplies what form tests share: a default style, a form whose event methods record and forward,
 * and a fixture that loads one such form on a fixed screen and unloads it afterwards. The log
 * entry is written before the hook runs, so events set off by a hook appear after the one that
 * caused them. Hooks left unset are skipped.
 */
#pragma once
// A form for the toolkit's tests: it logs its events and lets a test hook into each of them.

#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "toolkit/controls/controls.h"
#include "toolkit/forms/form.h"

namespace toolkit_test {

// At 15 twips a pixel the default of 3000 by 1500 twips is a client area of 200 by 100 pixels.
inline tk::FormStyle PixelStyle(double clientWidthTwips = 3000, double clientHeightTwips = 1500)
{
    tk::FormStyle style;
    style.caption = QStringLiteral("test");
    style.clientWidth = clientWidthTwips;
    style.clientHeight = clientHeightTwips;
    return style;
}

class TestForm : public tk::Form {
public:
    explicit TestForm(tk::FormStyle style = PixelStyle()) : tk::Form(std::move(style)) {}

    std::vector<std::string> log;
    std::function<void(TestForm&)> build;
    std::function<void()> onLoad;
    std::function<void()> onActivate;
    std::function<void()> onResize;
    std::function<void(int&)> onUnload;
    std::function<void(int, int)> onKeyDown;

protected:
    void BuildControls() override
    {
        log.push_back("build");
        if (build)
            build(*this);
    }
    void Form_Load() override
    {
        log.push_back("load");
        if (onLoad)
            onLoad();
    }
    void Form_Activate() override
    {
        log.push_back("activate");
        if (onActivate)
            onActivate();
    }
    void Form_Resize() override
    {
        log.push_back("resize");
        if (onResize)
            onResize();
    }
    void Form_Unload(int& cancel) override
    {
        log.push_back("unload");
        // Passed on by reference, so the hook can change the caller's value.
        if (onUnload)
            onUnload(cancel);
    }
    void Form_KeyDown(int keyCode, int shift) override
    {
        log.push_back("key " + std::to_string(keyCode) + " " + std::to_string(shift));
        if (onKeyDown)
            onKeyDown(keyCode, shift);
    }
};

// A test with one loaded TestForm on a 96-dpi 1024 x 768 screen.
class LoadedFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tk::testing::SetScreen(15, 1024, 768);
        // Comes after SetScreen so that loading sees the fixed measures. Hooks set in a test's
        // body are too late for this call.
        form.Load();
    }
    void TearDown() override
    {
        form.Unload();
        tk::testing::ClearScreen();
        // Objects given to deleteLater wait for an event loop, so their deletion is forced here
        // instead of falling into a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TestForm form;
};

}  // namespace toolkit_test
