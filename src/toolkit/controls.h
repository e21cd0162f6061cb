#pragma once
// The controls of the window toolkit. Every control lives in a container (a form's client area, a
// frame, a picture box) and is placed in that container's scale unit: the form's (pixels or twips),
// twips inside a frame. Setting a value in code raises the control's Click or Change at once, inside
// the assignment, and only when the value changed. Handlers are plain callbacks (onClick, ...).

#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/control.h"
#include "toolkit/file_list_box.h"
#include "toolkit/frame.h"
#include "toolkit/h_scroll_bar.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/load_picture.h"
#include "toolkit/menu.h"
#include "toolkit/menu_item.h"
#include "toolkit/option_button.h"
#include "toolkit/picture_box.h"
#include "toolkit/picture_button.h"
#include "toolkit/text_box.h"
#include "toolkit/timer.h"
