// The HTML view of the Qt back-end: Qt's rich-text browser over local files.
#include <QTextBrowser>
#include <QUrl>

#include "QtWidgets.h"

namespace gui::qt {

QWidget* CreateHtmlView(QWidget* parent) {
  auto* b = new QTextBrowser(parent);
  // Pages are local files; a link elsewhere is not followed, nothing is fetched from a network.
  b->setOpenExternalLinks(false);
  b->setOpenLinks(true);
  return b;
}

void ShowHtmlFile(QWidget& view, const std::string& fileName) {
  auto* b = qobject_cast<QTextBrowser*>(&view);
  if (!b) return;
  if (fileName.empty())
    b->clear();
  else
    b->setSource(QUrl::fromLocalFile(QString::fromStdString(fileName)));
}

}  // namespace gui::qt
