#include "QtBackend.h"
#include "QtText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QTransform>
#include <QTreeView>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "PaintCanvas.h"
#include "QtCanvas.h"
#include "QtPrintDialogs.h"
#include "QtView.h"
#include "QtWidgets.h"
#include "gui/Dialogs.h"
#include "gui/Timers.h"
#include "gui/Translation.h"

namespace gui::qt {
namespace {

// "Text files|*.txt|All files|*.*" → "Text files (*.txt);;All files (*.*)"; a name that shows its
// patterns already ("Text files (*.txt)|*.txt") keeps them once.
QString QtFilter(const std::string& filter) {
  QStringList parts = Q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString shown = " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    out << (parts[i].endsWith(shown) ? parts[i] : parts[i] + shown);
  }
  return out.join(";;");
}

// Where a dialog without a start folder starts: the current folder when it holds files the
// filter shows, else the user's home folder (an empty folder would show the list of drives).
QString DefaultDialogFolder(const std::string& filter) {
  QStringList patterns;
  const QStringList parts = Q(filter).split('|');
  for (int i = 1; i < parts.size(); i += 2) patterns << parts[i].split(';', Qt::SkipEmptyParts);
  const QDir current = QDir::current();
  if (!patterns.isEmpty() && !current.entryList(patterns, QDir::Files).isEmpty()) return current.absolutePath();
  return QDir::homePath();
}

}  // namespace

void FitFileDialog(QFileDialog& d) {
  // Room for the name, size, type and date of a file, as far as the screen goes; the columns other
  // than the name take what their texts need, the name the rest.
  QScreen* screen =
      QApplication::activeWindow() ? QApplication::activeWindow()->screen() : QGuiApplication::primaryScreen();
  const QSize room = screen ? screen->availableGeometry().size() * 9 / 10 : QSize(1000, 700);
  d.resize(QSize(900, 540).boundedTo(room));
  if (auto* view = d.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  if (auto* splitter = d.findChild<QSplitter*>("splitter"); splitter && splitter->count() == 2)
    splitter->setSizes({160, d.width() - 160});
}

namespace {

// The open or save dialog as the request asks for it.
void SetUpFileDialog(QFileDialog& d, const TFileRequest& r) {
  d.setWindowTitle(Q(r.Title));
  d.setDirectory(r.InitialDir.empty() ? DefaultDialogFolder(r.Filter) : Q(r.InitialDir));
  d.setNameFilter(QtFilter(r.Filter));
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setAcceptMode(r.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(r.Save            ? QFileDialog::AnyFile
                : r.MultiSelect   ? QFileDialog::ExistingFiles
                : r.FileMustExist ? QFileDialog::ExistingFile
                                  : QFileDialog::AnyFile);
  if (!r.Save || !r.OverwritePrompt) d.setOption(QFileDialog::DontConfirmOverwrite, !r.OverwritePrompt);
  if (!r.DefaultExt.empty()) d.setDefaultSuffix(Q(r.DefaultExt));
  if (!r.FileName.empty()) d.selectFile(Q(r.FileName));
  const QStringList filters = d.nameFilters();
  if (r.FilterIndex >= 1 && r.FilterIndex <= filters.size()) d.selectNameFilter(filters[r.FilterIndex - 1]);
  FitFileDialog(d);
}

QString MimeOf(const std::string& format) {
  if (format.rfind("text/plain", 0) == 0) return QStringLiteral("text/plain");
  return "application/x-morvanta-" + Q(format).toLower();
}

class TQtClipboard final : public IClipboardStore {
 public:
  void Set(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& formats) override {
    auto* data = new QMimeData();
    for (const auto& [name, bytes] : formats) {
      const QByteArray b(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
      if (MimeOf(name) == "text/plain")
        data->setText(QString::fromUtf8(b));
      else
        data->setData(MimeOf(name), b);
    }
    QGuiApplication::clipboard()->setMimeData(data);
  }
  std::optional<std::vector<std::uint8_t>> Get(const std::string& format) override {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString mime = MimeOf(format);
    if (!data || !data->hasFormat(mime)) return std::nullopt;
    const QByteArray b = mime == "text/plain" ? data->text().toUtf8() : data->data(mime);
    return std::vector<std::uint8_t>(b.begin(), b.end());
  }
  bool Has(const std::string& format) override {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(MimeOf(format));
  }
};

// Printer settings as our own "key=value" lines.
std::vector<std::uint8_t> EncodeSettings(const QPrinter& p) {
  const QPageLayout layout = p.pageLayout();
  const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
  std::string s = "paper=" + layout.pageSize().key().toStdString() + "\n";
  s += "widthmm=" + std::to_string(static_cast<int>(mm.width() * 1000)) + "\n";
  s += "heightmm=" + std::to_string(static_cast<int>(mm.height() * 1000)) + "\n";
  s += std::string("orientation=") + (layout.orientation() == QPageLayout::Landscape ? "landscape" : "portrait") + "\n";
  s += "copies=" + std::to_string(p.copyCount()) + "\n";
  s += "duplex=" + std::to_string(static_cast<int>(p.duplex())) + "\n";
  s += std::string("color=") + (p.colorMode() == QPrinter::Color ? "1" : "0") + "\n";
  return std::vector<std::uint8_t>(s.begin(), s.end());
}

void DecodeSettings(QPrinter& p, const std::vector<std::uint8_t>& bytes) {
  std::map<std::string, std::string> v;
  std::string text(bytes.begin(), bytes.end());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto end = std::min(text.find('\n', pos), text.size());
    const std::string line = text.substr(pos, end - pos);
    const auto eq = line.find('=');
    if (eq != std::string::npos) v[line.substr(0, eq)] = line.substr(eq + 1);
    pos = end + 1;
  }
  // A size read whole: "210x" or "2,1e2" is no size and leaves the printer's own page, never
  // taken as its leading digits.
  auto number = [&](const char* key, int fallback) {
    int n = 0;
    const std::string& s = v[key];
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? n : fallback;
  };
  const int w = number("widthmm", 0), h = number("heightmm", 0);
  if (w > 0 && h > 0 && w < 10'000'000 && h < 10'000'000)
    p.setPageSize(QPageSize(QSizeF(w / 1000.0, h / 1000.0), QPageSize::Millimeter));
  p.setPageOrientation(v["orientation"] == "landscape" ? QPageLayout::Landscape : QPageLayout::Portrait);
  const int copies = number("copies", 1);
  if (copies >= 1 && copies <= 999) p.setCopyCount(copies);
  const int duplex = number("duplex", 0);
  if (duplex >= 0 && duplex <= 3) p.setDuplex(static_cast<QPrinter::DuplexMode>(duplex));
  p.setColorMode(v["color"] == "0" ? QPrinter::GrayScale : QPrinter::Color);
}

class TQtPrinters final : public IPrinters {
 public:
  std::vector<TPrinterInfo> List() override {
    std::vector<TPrinterInfo> out;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
      out.push_back(
          {info.printerName().toStdString(), info.makeAndModel().toStdString(), info.location().toStdString()});
    return out;
  }
  int Current() override {
    const auto all = QPrinterInfo::availablePrinters();
    if (all.isEmpty()) return -1;
    const QString name = Printer().printerName();
    for (int i = 0; i < all.size(); ++i)
      if (all[i].printerName() == name) return i;
    return 0;
  }
  std::vector<std::uint8_t> Settings() override { return EncodeSettings(Printer()); }
  bool Select(int index, const std::vector<std::uint8_t>& settings) override {
    const auto all = QPrinterInfo::availablePrinters();
    if (index < 0 || index >= all.size()) return false;
    Printer().setPrinterName(all[index].printerName());
    DecodeSettings(Printer(), settings);
    return true;
  }
  QPrinter& Printer() {
    if (!FPrinter) FPrinter = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    return *FPrinter;
  }

 private:
  std::unique_ptr<QPrinter> FPrinter;
};

QMessageBox::Icon MessageIcon(TMsgDlgType t) {
  switch (t) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

// Return or Enter in the completer's list of a file dialog's name field accepts the dialog with
// the text as typed, as Return in the field itself does.
class TReturnTaker : public QObject {
 public:
  TReturnTaker(QFileDialog& Dialog, QLineEdit* Name) : FDialog(Dialog), FName(Name) {
    if (FName && FName->completer()) FName->completer()->popup()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* E) override {
    if (E->type() != QEvent::KeyPress) return QObject::eventFilter(Watched, E);
    const int key = static_cast<QKeyEvent*>(E)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return QObject::eventFilter(Watched, E);
    FName->completer()->popup()->hide();
    static_cast<QDialog&>(FDialog).accept();  // the file dialog's own accept, as Return in the field
    return true;
  }

 private:
  QFileDialog& FDialog;
  QLineEdit* FName;
};

// The save dialog takes the name field's text as typed: a path, full or in the folder shown, is the
// file chosen. Left to itself the dialog reads a full path through the entries of its list that
// the text's folders select as it is typed, and takes the first of them (the root folder) for a
// folder to go to, so that Save does nothing. A folder typed is gone to, as Qt does; a file whose
// folder does not exist is refused, saying so, with the dialog left open.
class TSaveFileDialog final : public QFileDialog {
 public:
  TSaveFileDialog(QWidget* Parent, bool OverwritePrompt) : QFileDialog(Parent), FOverwritePrompt(OverwritePrompt) {}
  // The file chosen, once accepted.
  QString Chosen;

  void accept() override {
    auto* name = findChild<QLineEdit*>("fileNameEdit");
    const QString text = name ? name->text().trimmed() : QString();
    if (acceptMode() != AcceptSave || text.isEmpty()) return QFileDialog::accept();
    QString path = QDir::cleanPath(QDir::isAbsolutePath(text) ? text : directory().absoluteFilePath(text));
    QFileInfo info(path);
    if (info.isDir()) {
      setDirectory(info.absoluteFilePath());
      name->clear();
      return;
    }
    if (!QFileInfo(info.absolutePath()).isDir()) {
      QMessageBox::warning(
          this, windowTitle(),
          Q(Translate("The folder \"%1\" does not exist: the file cannot be saved there.")).arg(info.absolutePath()));
      return;
    }
    if (info.suffix().isEmpty() && !defaultSuffix().isEmpty()) path += "." + defaultSuffix();
    info = QFileInfo(path);
    if (info.exists() && FOverwritePrompt &&
        QMessageBox::warning(this, windowTitle(),
                             Q(Translate("\"%1\" already exists. Do you want to replace it?")).arg(info.fileName()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
      return;
    Chosen = path;
    QDialog::accept();
  }

 private:
  bool FOverwritePrompt;
};

class TQtBackend final : public IBackend {
 public:
  std::unique_ptr<IFormView> CreateView(TForm& form) override { return std::make_unique<TQtFormView>(form); }

  int MessageBox(const TMessageRequest& r) override {
    QMessageBox box(MessageIcon(r.Type), Q(r.Caption), Q(r.Text), QMessageBox::NoButton, QApplication::activeWindow());
    struct B {
      TMsgDlgButtons Bit;
      int Result;
      const char* Caption;
      QMessageBox::ButtonRole Role;
    };
    static constexpr B buttons[] = {{mbYes, mrYes, TranslatableText("&Yes"), QMessageBox::YesRole},
                                    {mbNo, mrNo, TranslatableText("&No"), QMessageBox::NoRole},
                                    {mbOK, mrOk, TranslatableText("OK"), QMessageBox::AcceptRole},
                                    {mbCancel, mrCancel, TranslatableText("Cancel"), QMessageBox::RejectRole},
                                    {mbAbort, mrAbort, TranslatableText("&Abort"), QMessageBox::RejectRole},
                                    {mbRetry, mrRetry, TranslatableText("&Retry"), QMessageBox::AcceptRole},
                                    {mbIgnore, mrIgnore, TranslatableText("&Ignore"), QMessageBox::AcceptRole},
                                    {mbAll, mrAll, TranslatableText("&All"), QMessageBox::YesRole},
                                    {mbNoToAll, mrNoToAll, TranslatableText("N&o to All"), QMessageBox::NoRole},
                                    {mbYesToAll, mrYesToAll, TranslatableText("Yes to &All"), QMessageBox::YesRole},
                                    {mbHelp, mrHelp, TranslatableText("&Help"), QMessageBox::HelpRole},
                                    {mbClose, mrClose, TranslatableText("&Close"), QMessageBox::RejectRole}};
    box.setWindowFlag(Qt::WindowStaysOnTopHint, r.TopMost);
    if (r.Foreground)
      QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
      });
    std::map<QAbstractButton*, int> results;
    QAbstractButton* escape = nullptr;
    for (const B& b : buttons) {
      if (!(r.Buttons & b.Bit)) continue;
      QPushButton* pb = box.addButton(Q(Translate(b.Caption)), b.Role);
      results[pb] = b.Result;
      if (b.Result == r.DefaultResult || (r.DefaultResult == mrNone && results.size() == 1)) box.setDefaultButton(pb);
      if (b.Result == mrCancel || b.Result == mrNo || !escape) escape = pb;
    }
    if (r.Buttons & mbCancel) box.setEscapeButton(escape);
    box.exec();
    auto it = results.find(box.clickedButton());
    return it == results.end() ? mrCancel : it->second;
  }

  TCursor ScreenCursor() override { return FScreenCursor; }

  // The screen cursor is Qt's override cursor: one at a time, replaced in place.
  void SetScreenCursor(TCursor cursor) override {
    if (cursor == FScreenCursor) return;
    if (cursor == crDefault)
      QApplication::restoreOverrideCursor();
    else if (FScreenCursor == crDefault)
      QApplication::setOverrideCursor(ToQCursor(cursor));
    else
      QApplication::changeOverrideCursor(ToQCursor(cursor));
    FScreenCursor = cursor;
  }

  TPoint CursorPos() override {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
  }

  void SetCursorPos(TPoint screen) override { QCursor::setPos(screen.X, screen.Y); }

  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override {
    bool ok = false;
    const QString v =
        QInputDialog::getText(QApplication::activeWindow(), Q(caption), Q(prompt), QLineEdit::Normal, Q(value), &ok);
    if (ok) value = v.toStdString();
    return ok;
  }

  bool FileDialog(TFileRequest& r) override {
    TSaveFileDialog d(QApplication::activeWindow(), r.OverwritePrompt);
    SetUpFileDialog(d, r);
    const QStringList filters = d.nameFilters();
    if (d.exec() != QDialog::Accepted) return false;
    const QStringList files = r.Save && !d.Chosen.isEmpty() ? QStringList{d.Chosen} : d.selectedFiles();
    if (files.isEmpty()) return false;
    r.Files.clear();
    for (const QString& f : files) r.Files.push_back(f.toStdString());
    r.FileName = r.Files.front();
    r.FilterIndex = static_cast<int>(filters.indexOf(d.selectedNameFilter())) + 1;
    return true;
  }

  // The folder typed in the name field (a path, or a name in the folder shown) and Return is the
  // folder chosen. The field's completer lists the folders the text matches; left to itself the
  // list takes the Return, and the dialog hands back the folder it shows.
  bool SelectFolder(const std::string& title, std::string& folder) override {
    QFileDialog d(QApplication::activeWindow(), Q(title), Q(folder));
    d.setFileMode(QFileDialog::Directory);
    d.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    auto* name = d.findChild<QLineEdit*>("fileNameEdit");
    const auto typed = [&d, name]() -> QString {
      const QString text = name ? name->text().trimmed() : QString();
      if (text.isEmpty()) return {};
      const QFileInfo info(QDir::isAbsolutePath(text) ? text : d.directory().absoluteFilePath(text));
      return info.isDir() ? info.absoluteFilePath() : QString();
    };
    TReturnTaker taker(d, name);
    if (d.exec() != QDialog::Accepted) return false;
    QString chosen = typed();
    if (chosen.isEmpty() && !d.selectedFiles().isEmpty()) chosen = d.selectedFiles().front();
    if (chosen.isEmpty()) return false;
    folder = chosen.toStdString();
    return true;
  }

  bool ColorDialog(TColor& color) override {
    const QColor c = QColorDialog::getColor(ToQColor(color), QApplication::activeWindow());
    if (!c.isValid()) return false;
    color = RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                static_cast<std::uint8_t>(c.blue()));
    return true;
  }

  bool FontDialog(TFont& font) override {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, ToQFont(font), QApplication::activeWindow());
    if (!ok) return false;
    font.Name = f.family().toStdString();
    if (f.pixelSize() > 0)
      font.Height = -f.pixelSize();
    else
      font.SetSize(static_cast<int>(f.pointSizeF() + 0.5));
    font.Style = static_cast<TFontStyles>((f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) |
                                          (f.underline() ? fsUnderline : 0) | (f.strikeOut() ? fsStrikeOut : 0));
    return true;
  }

  IClipboardStore& Clipboard() override { return FClipboard; }
  IPrinters& Printers() override { return FPrinters; }
  TQtPrinters& QtPrinters() { return FPrinters; }
  void Beep() override { QApplication::beep(); }
  void ProcessMessages() override { QApplication::processEvents(); }
  bool ApplicationMinimized() override {
    const auto windows = QApplication::topLevelWidgets();
    bool any = false;
    for (QWidget* w : windows)
      if (w->isVisible()) {
        any = true;
        if (!w->isMinimized()) return false;
      }
    return any;
  }
  bool PrintDialog(TPrintRequest& r) override {
    QPrinter& printer = FPrinters.Printer();
    printer.setPageOrientation(r.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(std::max(1, r.Copies));
    QPrintDialog d(&printer, QApplication::activeWindow());
    if (r.SetupOnly) {
      d.setOption(QAbstractPrintDialog::PrintPageRange, false);
      d.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    }
    d.setMinMax(r.MinPage, std::max(r.MinPage, r.MaxPage));
    if (d.exec() != QDialog::Accepted) return false;
    r.Copies = printer.copyCount();
    r.Landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    r.FromPage = printer.fromPage();
    r.ToPage = printer.toPage();
    return true;
  }

  int StartTimer(int intervalMs, std::function<void()> onTimer) override {
    const int id = FNextTimer++;
    auto* t = new QTimer();
    t->setInterval(std::max(1, intervalMs));
    QObject::connect(t, &QTimer::timeout, [callback = std::move(onTimer)] { callback(); });
    FTimers[id].reset(t);
    t->start();
    return id;
  }

  void StopTimer(int id) override {
    auto it = FTimers.find(id);
    if (it == FTimers.end()) return;
    it->second->stop();
    it->second.release()->deleteLater();  // it may be the timer now firing
    FTimers.erase(it);
  }

  void WaitForEvents(int maxMs) override {
    QEventLoop loop;
    QTimer::singleShot(std::max(0, maxMs), &loop, &QEventLoop::quit);
    loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  }

  std::int64_t TickCount() override { return FClock.elapsed(); }

  int ScreenPixelsPerInch() override {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? static_cast<int>(s->logicalDotsPerInch() + 0.5) : 96;
  }

  TSize ScreenSize() override {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {1920, 1080};
    const QRect r = s->geometry();
    return {r.width(), r.height()};
  }

 private:
  TQtClipboard FClipboard;
  TQtPrinters FPrinters;
  std::map<int, std::unique_ptr<QTimer>> FTimers;
  int FNextTimer = 1;
  QElapsedTimer FClock;
  TCursor FScreenCursor = crDefault;

 public:
  TQtBackend() { FClock.start(); }
};

struct TAppState {
  int Argc = 1;
  char Arg0[16] = "morvanta";
  char* Argv[2] = {Arg0, nullptr};
  // Kept to the end of the process: Qt must not be torn down among other statics.
  QApplication* App = nullptr;
  TQtBackend* Backend = nullptr;
  std::unique_ptr<QPrinter> PdfPrinter;  // while print jobs go to a PDF file
};

TAppState& State() {
  static TAppState s;
  return s;
}

// The form's picture on one page of the current printer, as large as the page allows.
bool PrintFormWithQt(TForm& form, std::string_view title) {
  const TRasterImage image = GrabForm(form);
  if (image.Width <= 0 || image.Height <= 0) return false;
  TPrinterSurface job{std::string(title)};
  if (!job.Active()) return false;
  const TRect page = job.Canvas().Bounds();
  const double scale = std::min(double(page.Width()) / image.Width, double(page.Height()) / image.Height);
  const int w = std::max(1, int(image.Width * scale)), h = std::max(1, int(image.Height * scale));
  job.Canvas().StretchDraw(TRect{0, 0, w, h}, image);
  job.EndDoc();
  return true;
}

}  // namespace

void Initialise(int& argc, char** argv) {
  TAppState& s = State();
  if (s.Backend) {
    SetBackend(s.Backend);
    return;
  }
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!QApplication::instance()) s.App = new QApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(true);
  s.Backend = new TQtBackend();
  SetBackend(s.Backend);
  SetFormImagePrinter(&PrintFormWithQt);
  InstallPrintDialogs();
  // Idle time: actions update themselves and idle handlers run. The timer lives on the toolkit's
  // thread: started from another (a module printing on its own thread) it could have no parent,
  // would never fire and would be lost.
  if (QThread::currentThread() != QCoreApplication::instance()->thread()) return;
  auto* idle = new QTimer(QCoreApplication::instance());
  idle->setInterval(100);
  QObject::connect(idle, &QTimer::timeout, [] { DoIdle(); });
  idle->start();
}

void Initialise() { Initialise(State().Argc, State().Argv); }

bool Initialised() { return State().Backend != nullptr; }

int Run() { return QApplication::exec(); }

void Quit(int code) { QApplication::exit(code); }

namespace {
TQtFormView* QtViewOf(TForm& form) {
  Initialise();
  form.Create();
  return dynamic_cast<TQtFormView*>(&form.EnsureView());
}

// The window as shown; one not shown is shown offscreen for the while.
QImage GrabWindow(TQtWindow& w) {
  const bool wasVisible = w.isVisible();
  if (!wasVisible) {
    w.setAttribute(Qt::WA_DontShowOnScreen, true);
    w.show();
  }
  QApplication::processEvents();
  QImage image = w.grab().toImage();
  // Outside the window's shape nothing is drawn: those pixels are transparent in the picture.
  if (!w.mask().isEmpty()) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = image.devicePixelRatio();
    image.setDevicePixelRatio(1);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setClipRegion(QRegion(image.rect()).subtracted(QTransform::fromScale(ratio, ratio).map(w.mask())));
    p.fillRect(image.rect(), Qt::transparent);
  }
  if (!wasVisible) {
    w.hide();
    w.setAttribute(Qt::WA_DontShowOnScreen, false);
  }
  return image;
}

// A temporary file, then renamed: no half-written picture is left at the path.
bool SavePng(const QImage& image, const std::string& pngPath) {
  if (image.isNull()) return false;
  const std::string temp = pngPath + ".tmp";
  if (image.save(Q(temp), "PNG") && std::rename(temp.c_str(), pngPath.c_str()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}
}  // namespace

void UsePdfPrinter(const std::string& pdfPath) {
  Initialise();
  State().PdfPrinter.reset();
  if (pdfPath.empty()) return;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(pdfPath));
  State().PdfPrinter = std::move(printer);
}

TRasterImage GrabForm(TForm& form) {
  TQtFormView* view = QtViewOf(form);
  return view ? FromQImage(GrabWindow(view->Window())) : TRasterImage{};
}

TRasterImage GrabToolTip(const TControl& control) {
  const QString text = ToolTipText(control);
  if (text.isEmpty()) return {};
  // A label in the tool tip's colours and frame, as QToolTip draws its tips.
  QLabel tip;
  tip.setWindowFlags(Qt::ToolTip);
  tip.setForegroundRole(QPalette::ToolTipText);
  tip.setBackgroundRole(QPalette::ToolTipBase);
  tip.setPalette(QToolTip::palette());
  tip.setFont(QToolTip::font());
  tip.setAutoFillBackground(true);
  tip.setFrameStyle(QFrame::StyledPanel);
  tip.setMargin(1 + tip.style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, &tip));
  tip.setTextFormat(Qt::AutoText);
  tip.setText(text);
  // Sized as QToolTip sizes its tips: a titled (rich text) tip wraps when it would be wider than a
  // quarter of the screen; any other shows its whole lines, however wide.
  tip.setWordWrap(Qt::mightBeRichText(text));
  QSize size = tip.sizeHint();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!tip.wordWrap() || !screen || size.width() < screen->geometry().width() / 4) {
    tip.setWordWrap(false);
    size = tip.sizeHint();
  }
  tip.resize(size);
  tip.setAttribute(Qt::WA_DontShowOnScreen, true);
  tip.show();
  QApplication::processEvents();
  const QImage image = tip.grab().toImage();
  tip.hide();
  return FromQImage(image);
}

bool SaveToolTipImage(const TControl& control, const std::string& pngPath) {
  const TRasterImage image = GrabToolTip(control);
  return image.Width != 0 && SavePng(ToQImage(image), pngPath);
}

bool SaveFormImage(TForm& form, const std::string& pngPath) {
  const TRasterImage image = GrabForm(form);
  return image.Width != 0 && SavePng(ToQImage(image), pngPath);
}

bool SaveFileDialogImage(const TFileRequest& request, const std::string& pngPath) {
  QFileDialog d;
  SetUpFileDialog(d, request);
  d.setAttribute(Qt::WA_DontShowOnScreen, true);
  d.show();
  QApplication::processEvents();
  const QImage image = d.grab().toImage();
  d.hide();
  return SavePng(image, pngPath);
}

bool SaveViewImage(IFormView& view, const std::string& pngPath) {
  auto* qv = dynamic_cast<TQtFormView*>(&view);
  return qv && SavePng(GrabWindow(qv->Window()), pngPath);
}

void ShowViewUntilClosed(IFormView& view, const TForm& form) {
  auto* qv = dynamic_cast<TQtFormView*>(&view);
  if (!qv) return;
  TQtWindow& w = qv->Window();
  w.show();
  while (form.ModalResult() == mrNone && w.isVisible())
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  w.hide();
}

// The printer that the print dialogs set up and print jobs use (QtPrintDialogs.cpp).
QPrinter& SetupQtPrinter() {
  Initialise();
  return State().Backend->QtPrinters().Printer();
}

// The printer that print jobs use (PaintCanvas.cpp).
QPrinter* CurrentQtPrinter() {
  Initialise();
  if (State().PdfPrinter) return State().PdfPrinter.get();
  if (QPrinterInfo::availablePrinters().isEmpty()) return nullptr;
  return &State().Backend->QtPrinters().Printer();
}

}  // namespace gui::qt
