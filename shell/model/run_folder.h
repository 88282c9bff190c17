// The folders of a project's runs. Its runs go to "Reports" in the project's
// folder (in the program's "Projects" for a project never saved), wherever a
// link there leads, one folder each, named after the run's start. Making a
// run's folder and deleting a report's apply one rule, through descriptors:
// "Reports" is opened once, following a link there, and a run folder is its
// child with a run's name, opened without following one, so that a folder
// swapped for a link meanwhile leads nowhere else.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "platform/folder.h"

// "yyyymmdd-hhnnsszzz": year, month, day, a hyphen, then hour (00-23),
// minutes, seconds and milliseconds.
QString RunFolderStamp(const QDateTime& time);

class RunFolder {
 public:
  // Makes the folder of a run started at `start` in "Reports" of `base`
  // (made first, with what is missing above it) and makes it the current
  // directory. Throws Exception naming the folder when it cannot be made or
  // entered, or is there already: a run whose folder could not be made would
  // leave its files elsewhere, and one in another run's folder would have
  // them removed with that run's.
  static RunFolder Make(const QString& base, const QDateTime& start);

  // The run folder that `folder`, a report's, is: one with a run's name
  // right in "Reports" of one of `bases`, by whichever path that is reached.
  // None for any other folder, and for a link that stands in its place.
  static std::optional<RunFolder> Find(const QString& folder, const QStringList& bases);

  // Removes what it holds (with `subfolders`, each subfolder with all it
  // holds), then the folder itself while its name in "Reports" still stands
  // for it. What cannot be removed stays, and so then does the folder.
  void Remove(bool subfolders) const;
  // Removes the folder only when it holds nothing.
  void RemoveIfEmpty() const;

 private:
  RunFolder(platform::Folder reports, std::string name);

  platform::Folder reports_;
  std::string name_;
  platform::Folder folder_;
  std::optional<platform::FileIdentity> identity_;
};
