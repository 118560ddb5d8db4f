#pragma once
// The loaders' one pattern for an XML data file: read it, walk the records of one element
// name in document order, and let an XXmlError stop that file with the log line
// "<file> load error:\n<message>" while the game goes on with the next file.

#include "core/PathTemplate.h"
#include "xml/XmlError.h"
#include "xml/XmlReader.h"

#include <functional>
#include <string>

namespace VE {

// Runs one loading step; an XXmlError thrown by it is handed to the report, which writes the
// caller's own words. False when it failed.
bool RunXmlLoadStep(const std::function<void()>& step, const std::function<void(const XXmlError&)>& report);

// Runs one loading step; an XXmlError thrown by it is logged under the file's
// identification (a path, or "scene // file" as the caller gives it). False when it failed.
bool RunXmlLoadStep(const std::string& identification, const std::function<void()>& step);

// Hands every `recordName` child of the file's root to `visit`, in document order. The
// visitor makes a fresh record, loads it and stores it only after its Load returned, so a
// record whose Load throws is never kept; the records before it stay. I/O.
template <class TVisit>
bool ReadXmlRecords(const TPathTemplate& path, const std::string& rootName, const char* recordName,
                    const std::string& identification, TVisit&& visit) {
    return RunXmlLoadStep(identification, [&] {
        CXmlReader reader(path, rootName);
        for (pugi::xml_node record : reader.GetRoot().children(recordName)) visit(record);
    });
}

// True when the application's resource file system has the file.
bool ResourceFileExists(const TPathTemplate& path);

// The two lines of LoadSceneRecordFile.
void LogSceneRecordFileMissing(const char* fileName);
void LogSceneRecordFileLoaded(const char* fileName, size_t count);

// A scene record file: `fileName` in the folder with the root "Scene", every `recordName`
// child handed to `visit`. Logs "CInfoStorage: Resource not found- " + file name for a
// missing file; otherwise "CInfoStorage: " + file name + " - Loaded " + count() + " records"
// once read, or the folder + " // " + file name + " load error:" and the message, keeping
// the records read before it. True when the file was read. I/O.
template <class TVisit, class TCount>
bool LoadSceneRecordFile(const TPathTemplate& folder, const char* fileName, const char* recordName,
                         TVisit&& visit, TCount&& count) {
    const TPathTemplate file = folder.Join(fileName);
    if (!ResourceFileExists(file)) {
        LogSceneRecordFileMissing(fileName);
        return false;
    }
    const bool read = ReadXmlRecords(file, "Scene", recordName, folder.GetString() + " // " + fileName, visit);
    if (read) LogSceneRecordFileLoaded(fileName, count());
    return read;
}


}  // namespace VE
