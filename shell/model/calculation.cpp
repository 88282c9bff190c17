/*
 * Holds one calculation: its name, method code and names, three library names, data set, parameter
 * block, two lists and run time. Reset gives a new, untitled calculation; LoadFromFile and Save
 * move the same fields through ModelFileReader and ModelFileWriter in one fixed order, and both
 * end with FIsNew and FModified false. Changing the method or freeing the object throws while
 * IsRunning() holds; the libraries are loaded after a method change or a load and freed by the
 * destructor.
 */
#include "shell/model/calculation.h"

#include <new>

#include "platform/exceptions.h"
#include "platform/quoted.h"
#include "platform/system_time.h"
#include "shell/model/model_file.h"
#include "shell/model/run_folder.h"
#include "shell/model/strings.h"

namespace {

// Eight strings, the block, two lists and the run time, each at its largest.
constexpr qint64 kMaxCalculationFileBytes =
    8 * kMaxStringFieldBytes + 4 + kMaxParameterBlockBytes + 2 * kMaxListFieldBytes + 8;

}  // namespace

TCalculation::TCalculation(const QString& name) {
  try {
    // A failed allocation while resetting is reported as EOutOfMemory with a loaded message.
    Reset();
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(LoadStdStr(StringId::CalculationOutOfMemory));
  }
  // Set after Reset, which clears FName.
  FName = name;
}

TCalculation::~TCalculation() { FreeLibraries(); }

void TCalculation::Free(TCalculation* calculation) {
  if (!calculation) return;
  // Throws while running, before the delete, so the object then survives.
  calculation->RefuseWhileRunning("Невозможно закрыть расчет во время его выполнения !");
  delete calculation;
}

void TCalculation::Reset() {
  FFileName = LoadStr(StringId::Untitled);
  FName.clear();
  FCode.clear();
  FMethodName.clear();
  FFullName.clear();
  FParamEditorDll.clear();
  FDataTranslatorDll.clear();
  FCalcProgramDll.clear();
  FDataSet.clear();
  FParameters.clear();
  FExtraList1.clear();
  FRunTime = platform::NowDateTime();
  FExtraList2.clear();
  FIsNew = true;
  FModified = false;
}

void TCalculation::RefuseWhileRunning(const char* message) const {
  if (IsRunning()) throw Exception(message);
}

void TCalculation::SetMethod(const QString& code, const QString& methodName, const QString& fullName,
                             const QString& paramEditorDll, const QString& dataTranslatorDll,
                             const QString& calcProgramDll) {
  // Checked first so that nothing changes while a run is going.
  RefuseWhileRunning("Невозможно сменить метод во время расчета !");
  FCode = code;
  FMethodName = methodName;
  FFullName = fullName;
  FParamEditorDll = paramEditorDll;
  FDataTranslatorDll = dataTranslatorDll;
  FCalcProgramDll = calcProgramDll;
  LoadLibraries();
  ClearParameters();
  FModified = true;
}

void TCalculation::LoadFromFile(const QString& path) {
  // Set before reading, so the name stays as path even when reading then throws.
  FFileName = path;
  ModelFileReader reader(
      path, LoadStdStr(StringId::CalculationOpenError), kMaxCalculationFileBytes,
      QString::fromStdString("Файл расчета " + platform::Quoted(path.toStdString()) + " поврежден: "));
  // Every field is read into locals and the end checked before any member is assigned, so a
  // damaged file throws with the other fields untouched; the order must match Save's.
  QString strings[8];
  for (QString& text : strings) text = reader.ReadString();
  QByteArray parameters = reader.ReadBlock();
  QStringList extraList1 = reader.ReadList();
  const double runTime = reader.ReadDateTime();
  QStringList extraList2 = reader.ReadList();
  reader.ExpectEnd();

  FName = strings[0];
  FCode = strings[1];
  FMethodName = strings[2];
  FFullName = strings[3];
  FParamEditorDll = strings[4];
  FDataTranslatorDll = strings[5];
  FCalcProgramDll = strings[6];
  FDataSet = strings[7];
  FParameters.append(parameters);
  FExtraList1.append(extraList1);
  FRunTime = runTime;
  FExtraList2.append(extraList2);
  FIsNew = false;
  FModified = false;
  LoadLibraries();
}

void TCalculation::Save() {
  ModelFileWriter writer;
  // Eight strings, the block, the first list, the run time, the second list: the order
  // LoadFromFile reads.
  for (const QString* text : {&FName, &FCode, &FMethodName, &FFullName, &FParamEditorDll, &FDataTranslatorDll,
                              &FCalcProgramDll, &FDataSet}) {
    writer.WriteString(*text);
  }
  writer.WriteBlock(FParameters);
  writer.WriteList(FExtraList1);
  writer.WriteDateTime(FRunTime);
  writer.WriteList(FExtraList2);
  WriteWholeFile(FFileName, writer.Bytes(), LoadStdStr(StringId::CalculationCreateError));
  // Reached only when WriteWholeFile returns.
  FIsNew = false;
  FModified = false;
}

void TCalculation::SaveAs(const QString& path) {
  // Save writes to whatever FFileName holds, so the path is set first.
  FFileName = path;
  Save();
}
