// Conversions between the GUI layer's values and Qt's, shared by the Qt back end's units.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <string>

#include "QtCanvas.h"
#include "gui/Controls.h"

namespace gui::qt {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

inline QIcon IconOf(TImageList* list, int index) {
  if (!list || index < 0 || index >= list->Count()) return {};
  return QIcon(QPixmap::fromImage(ToQImage(list->Get(index))));
}

}  // namespace gui::qt
