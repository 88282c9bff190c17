/*
 * Makes, finds and removes run folders through descriptors. Make creates "Reports" by path, opens
 * it once following a link, creates the run's folder inside it with mkdirat and enters that folder
 * with fchdir. Find accepts a report's path only when its parent has the same identity as the
 * opened "Reports" of one of the bases, and its name has a run's form. Each RunFolder holds the
 * "Reports" descriptor, the child's name, the child opened as a folder and that child's identity,
 * and removal goes through "Reports" against that identity.
 */
#include "shell/model/run_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <utility>

#include "platform/exceptions.h"
#include "platform/quoted.h"
#include "shell/model/strings.h"

namespace {

std::string Encoded(const QString& path) { return QFile::encodeName(path).toStdString(); }

// "Reports" of the base, its link followed once here and never again.
platform::Folder OpenReports(const QString& base) {
  return platform::Folder(Encoded(base + LoadStr(StringId::ReportsFolder)), true);
}

}  // namespace

// The result is always eight digits, a hyphen and nine digits, which is exactly what Find's
// pattern accepts.
QString RunFolderStamp(const QDateTime& time) { return time.toString("yyyyMMdd-hhmmsszzz"); }

RunFolder::RunFolder(platform::Folder reports, std::string name)
    : reports_(std::move(reports)),
      name_(std::move(name)),
      folder_(reports_.Child(name_)),
      identity_(folder_.Identity()) {}

RunFolder RunFolder::Make(const QString& base, const QDateTime& start) {
  const QString name = RunFolderStamp(start);
  QDir().mkpath(base + LoadStr(StringId::ReportsFolder));
  platform::Folder reports = OpenReports(base);
  // mkdirat fails on a name that is already there, so a run never takes over an existing folder.
  if (reports.IsOpen() && ::mkdirat(reports.Descriptor(), Encoded(name).c_str(), 0777) == 0) {
    RunFolder run(std::move(reports), Encoded(name));
    // Entering the folder by descriptor avoids walking the path again. On failure, the folder just
    // made is removed while still empty, and Exception is thrown.
    if (run.identity_ && ::fchdir(run.folder_.Descriptor()) == 0) return run;
    run.RemoveIfEmpty();
  }
  throw Exception("Невозможно создать папку отчета " +
                  platform::Quoted((base + LoadStr(StringId::ReportsFolder) + name).toStdString()) + " !");
}

std::optional<RunFolder> RunFolder::Find(const QString& folder, const QStringList& bases) {
  static const QRegularExpression stamp("^\\d{8}-\\d{9}$");
  if (!QDir::isAbsolutePath(folder)) return std::nullopt;
  // After cleanPath, a trailing slash or ".." no longer affects which part is the parent and which
  // the name.
  const QFileInfo named(QDir::cleanPath(folder));
  const auto holder = platform::IdentityOf(Encoded(named.path()), true);
  if (!holder || !stamp.match(named.fileName()).hasMatch()) return std::nullopt;
  for (const QString& base : bases) {
    // A project never saved has no folder; "Reports" alone would be the current one's.
    if (base.isEmpty()) continue;
    platform::Folder reports = OpenReports(base);
    // Comparing identities lets a base reached by another path, or through a link, still match.
    if (reports.Identity() != holder) continue;
    RunFolder run(std::move(reports), Encoded(named.fileName()));
    // identity_ is empty when the child could not be opened, so the next base is tried.
    if (run.identity_) return run;
  }
  return std::nullopt;
}

void RunFolder::Remove(bool subfolders) const {
  folder_.RemoveEntries(subfolders);
  RemoveIfEmpty();
}

void RunFolder::RemoveIfEmpty() const {
  if (identity_) reports_.RemoveChildFolder(name_, *identity_);
}
