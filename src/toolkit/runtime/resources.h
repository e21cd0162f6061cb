#pragma once
// Resources by id: texts, raw data blocks of a named type and icons, all built into the program
// under ":/catalogue/".

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringView>

namespace tk {

// The text with this id from the string table; empty when the table has none.
QString LoadResString(int id);

// The whole data block of this type and id (":/catalogue/<type>/<id>.<extension>"); empty when missing.
QByteArray LoadResData(int id, QStringView type);

// The icon's 32 x 32 image of the richest colour depth, as a picture; a null image when the icon
// has none.
QImage LoadResIcon(int id);

// Every image of the icon, for window icons.
QIcon LoadResIconSet(int id);

}  // namespace tk
