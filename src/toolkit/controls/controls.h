#pragma once
// The controls of the window toolkit. Every control lives in a container (a form's client area, a
// frame, a picture box) and is placed in that container's scale unit: the form's (pixels or twips),
// twips inside a frame. Setting a value in code raises the control's Click or Change at once, inside
// the assignment, and only when the value changed. Handlers are plain callbacks (onClick, ...).

#include "toolkit/controls/check_box.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/control.h"
#include "toolkit/controls/file_list_box.h"
#include "toolkit/controls/frame.h"
#include "toolkit/controls/h_scroll_bar.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/drawing/load_picture.h"
#include "toolkit/forms/menu.h"
#include "toolkit/forms/menu_item.h"
#include "toolkit/controls/option_button.h"
#include "toolkit/controls/picture_box.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/controls/timer.h"
