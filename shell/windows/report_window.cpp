#include "shell/windows/report_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstdint>

#include "platform/exceptions.h"
#include "platform/quoted.h"
#include "platform/whole_file.h"
#include "shell/windows/window_actions.h"

namespace {

// The most a report, or a picture or style sheet it names, is read. The
// largest report the method makes that this window still shows in about ten
// seconds (both estimated matrices of 520 variables, 16.6 MB) fits; a file
// named as one that is huge or never ends is refused at once instead of
// holding the program and all its memory.
constexpr std::uint64_t kMaxReportFileBytes = std::uint64_t{16} << 20;

// Reads the report through the platform's reader: only a regular file within
// the limit is read, so a pipe, a device or a file of absurd size named as a
// report is refused at once, and the window says why.
class ReportBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  QVariant loadResource(int type, const QUrl& name) override {
    if (!name.isLocalFile()) return QTextBrowser::loadResource(type, name);
    try {
      return QByteArray::fromStdString(
          platform::ReadWholeFile(QFile::encodeName(name.toLocalFile()).toStdString(),
                                  "Невозможно открыть файл отчета !", kMaxReportFileBytes));
    } catch (const Exception& error) {
      return QString::fromStdString(error.Message()).toHtmlEscaped();
    }
  }
};

}  // namespace

TWReport::TWReport(QMdiArea* area) : web_browser_(new ReportBrowser(this)) {
  setObjectName("WReport");
  setWindowTitle("Отчет");
  // Closing a report destroys it; the deletion is deferred until queued
  // events run, so a loop that closes several children is not disturbed.
  setAttribute(Qt::WA_DeleteOnClose);
  web_browser_->setObjectName("WebBrowser");
  // A narrow window breaks lines between words; the view scrolls sideways
  // to a word or table column wider than itself.
  web_browser_->setWordWrapMode(QTextOption::WordWrap);
  setWidget(web_browser_);
  area->addSubWindow(this);
  PlaceNewChild(*area, *this, kChildOpeningSize);
  show();
}

// As a web browser shows a page of its own for an address that leads
// nowhere, a report whose file (or whole run folder) has gone says so;
// whatever is there is left to the reader, which refuses what is no file.
void TWReport::Navigate(const QString& path) {
  const QFileInfo file(path);
  if (file.exists()) {
    web_browser_->setSource(QUrl::fromLocalFile(path));
  } else if (!file.dir().exists()) {
    web_browser_->setPlainText(QString::fromStdString(
        "Папка отчета " + platform::Quoted(file.path().toStdString()) + " не найдена."));
  } else {
    web_browser_->setPlainText(
        QString::fromStdString("Файл отчета " + platform::Quoted(path.toStdString()) + " не найден."));
  }
}
