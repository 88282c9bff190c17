/*
 * Keeps the open project's title, its data-set, calculation and report lists and their active
 * indexes, and writes them to and reads them from a project file. The file holds, in this order,
 * the title, the data-set, calculation and report lists, and the two active indexes as 32-bit
 * numbers. Each change sets the modified flag, and a load or save clears it. Reports are stored as
 * "caption|folder" strings. DeleteReport asks RunFolder::Find whether a report's folder is one of
 * this project's run folders before it removes any files.
 */
#include "shell/model/project.h"

#include <QFileInfo>
#include <new>
#include <optional>
#include <string>

#include "platform/exceptions.h"
#include "platform/program_folder.h"
#include "platform/quoted.h"
#include "shell/model/model_file.h"
#include "shell/model/run_folder.h"
#include "shell/model/strings.h"

namespace {

// A report entry is split at the first occurrence of this text, both in DeleteReport and in
// GetReportFolder.
const QString kReportSeparator = "|";

// The title, three lists and two indexes, each at its largest.
constexpr qint64 kMaxProjectFileBytes = kMaxStringFieldBytes + 3 * kMaxListFieldBytes + 2 * 4;

// Where the runs of a project never saved go.
QString ProgramProjectsFolder() {
  return QString::fromStdString(platform::ProgramFolder()) + LoadStr(StringId::ProjectsFolder);
}

}  // namespace

TProject::TProject(const QString& name) {
  try {
    // Reset runs before the name is stored because it clears FName. If it runs out of memory, the
    // caller gets EOutOfMemory with the project's own message instead of std::bad_alloc.
    Reset();
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(LoadStdStr(StringId::ProjectOutOfMemory));
  }
  FName = name;
}

TProject::~TProject() = default;

void TProject::Reset() {
  FFileName = LoadStr(StringId::Untitled);
  FName.clear();
  FDataSets.clear();
  FCalculations.clear();
  FReports.clear();
  // -1 stands for no active entry; LoadFromFile accepts it from a file.
  FActiveDataSet = -1;
  FActiveCalculation = -1;
  FIsNew = true;
  FModified = false;
}

// lastIndexOf gives -1 when there is no '/', so left(0) yields an empty folder. For "/a/b.spr" the
// result is "/a/".
QString TProject::GetFolder() const { return FFileName.left(FFileName.lastIndexOf('/') + 1); }

QString TProject::RunsBase() const {
  const QString folder = GetFolder();
  return folder.isEmpty() ? ProgramProjectsFolder() : folder;
}

void TProject::SetName(const QString& name) {
  FName = name;
  FModified = true;
}

void TProject::SetActiveCalculation(int index) {
  FActiveCalculation = index;
  FModified = true;
}

void TProject::AddCalculation(const QString& path) {
  FCalculations.append(path);
  FActiveCalculation = static_cast<qint32>(FCalculations.size()) - 1;
  FModified = true;
}

void TProject::RemoveCalculation(const QString& path) {
  // File names on this system are case-sensitive, so the entry must match exactly.
  FCalculations.removeOne(path);
  // removeOne drops only the first equal entry. The last remaining entry then becomes active, or
  // -1 once the list is empty.
  FActiveCalculation = static_cast<qint32>(FCalculations.size()) - 1;
  FModified = true;
}

void TProject::DeleteCalculation(int index) {
  // An index out of range leaves the list alone, but it still resets the active index and marks
  // the project modified.
  if (index >= 0 && index < FCalculations.size()) FCalculations.removeAt(index);
  FActiveCalculation = static_cast<qint32>(FCalculations.size()) - 1;
  FModified = true;
}

void TProject::RenameActiveCalculation(const QString& path) {
  if (FActiveCalculation >= 0 && FActiveCalculation < FCalculations.size())
    FCalculations[FActiveCalculation] = path;
  FModified = true;
}

void TProject::AddReport(const QString& caption, const QString& folder) {
  FReports.append(caption + kReportSeparator + folder);
  FModified = true;
}

// A report's folder is deleted only when it is one of this project's run
// folders, those of runs before it was first saved included: project files
// name folders by absolute paths, so a copied project, or a file from
// elsewhere, may name anyone's folder. Subfolders are not files and stay.
QString TProject::DeleteReport(int index) {
  QString kept;
  if (index >= 0 && index < FReports.size()) {
    const QString& entry = FReports.at(index);
    const qsizetype bar = entry.indexOf(kReportSeparator);
    // An entry with no separator is taken whole as the folder.
    const QString folder = bar < 0 ? entry : entry.mid(bar + 1);
    // The program's projects folder is among the bases, so runs made before the project was first
    // saved are still recognised as its own.
    if (const std::optional<RunFolder> run =
            RunFolder::Find(folder, {GetFolder(), ProgramProjectsFolder()})) {
      run->Remove(false);
    } else if (QFileInfo::exists(folder)) {
      kept = folder;
    }
    FReports.removeAt(index);
  }
  FModified = true;
  return kept;
}

void TProject::AddDataSet(const QString& path) {
  FDataSets.append(path);
  FActiveDataSet = static_cast<qint32>(FDataSets.size()) - 1;
  FModified = true;
}

QString TProject::GetReportFolder(const QString& caption) const {
  const QString prefix = caption + kReportSeparator;
  for (const QString& entry : FReports) {
    if (entry.startsWith(prefix)) return entry.mid(entry.indexOf(kReportSeparator) + 1);
  }
  return QString();
}

void TProject::LoadFromFile(const QString& path) {
  FFileName = path;
  ModelFileReader reader(
      path, LoadStdStr(StringId::ProjectOpenError), kMaxProjectFileBytes,
      QString::fromStdString("Файл проекта " + platform::Quoted(path.toStdString()) + " поврежден: "));
  // Every field is read into locals and checked before any member changes, so the members are
  // assigned only once the whole file has passed.
  QString name = reader.ReadString();
  QStringList dataSets = reader.ReadList();
  QStringList calculations = reader.ReadList();
  QStringList reports = reader.ReadList();
  const qint32 activeDataSet = reader.ReadInt32();
  const qint32 activeCalculation = reader.ReadInt32();
  // Bytes left over after the last index also count as damage.
  reader.ExpectEnd();
  // The callers index the lists with these without a range test.
  if (activeDataSet < -1 || activeDataSet >= dataSets.size()) {
    reader.Fail(QString("номер активного набора данных %1 вне списка").arg(activeDataSet));
  }
  if (activeCalculation < -1 || activeCalculation >= calculations.size()) {
    reader.Fail(QString("номер активного расчета %1 вне списка").arg(activeCalculation));
  }

  FName = std::move(name);
  // The lists are appended to, not assigned, which relies on them still being empty as left by the
  // constructor.
  FDataSets.append(dataSets);
  FCalculations.append(calculations);
  FReports.append(reports);
  FActiveDataSet = activeDataSet;
  FActiveCalculation = activeCalculation;
  FIsNew = false;
  FModified = false;
}

void TProject::Save() {
  ModelFileWriter writer;
  // The write order must match the read order in LoadFromFile field for field.
  writer.WriteString(FName);
  writer.WriteList(FDataSets);
  writer.WriteList(FCalculations);
  writer.WriteList(FReports);
  writer.WriteInt32(FActiveDataSet);
  writer.WriteInt32(FActiveCalculation);
  WriteWholeFile(FFileName, writer.Bytes(), LoadStdStr(StringId::ProjectCreateError));
  // The flags are cleared only after WriteWholeFile has returned.
  FIsNew = false;
  FModified = false;
}

void TProject::SaveAs(const QString& path) {
  FFileName = path;
  Save();
}
