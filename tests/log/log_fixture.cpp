/*
 * Implements StartedProgram's helpers: running the form on an existing row, reading back the
 * stored receptions, and seeding a row to edit. It also builds one full sample record.
 */
#include "tests/log/log_fixture.h"

#include "log/logform.h"
#include "util/basic.h"

namespace tav::test {

// ScriptExhausted means the scripted keys ran out while the form was still open.
bool StartedProgram::RunEditing() {
  try {
    LogEntryForm(DeskOf(s), edited);
    return true;
  } catch (const ScriptExhausted&) {
    return false;
  }
}

std::vector<Reception> StartedProgram::Records() {
  std::vector<Reception> out;
  s.logbook.store.SetIndex(s.logbook.handle, "FindFreq");
  while (!s.logbook.store.AtEnd(s.logbook.handle)) {
    Record r;
    s.logbook.store.Retrieve(s.logbook.handle, r);
    out.push_back(Reception::FromRecord(r));
    s.logbook.store.MoveNext(s.logbook.handle);
  }
  return out;
}

void StartedProgram::InsertAndSelect(const Reception& record) {
  edited = s.logbook.Book().Insert(record);
  s.logbook.work = s.logbook.Book().Read(edited);
}

Reception SampleRecord() {
  const char* texts[] = {"     6070", "01:00", "01:30", "12-20-94", "49", "AM", "Canada", "CFRX", "CFRX Toronto",
                         "English", "45444", "", "", "", "", "", "", "N", "Y", " "};
  Reception r;
  // Each column is padded to its layout width; the comment column gets 50 characters so that long
  // comments can be checked.
  for (int c = 0; c < kLogColumns; ++c)
    r[static_cast<size_t>(c)] = PadTo(c == Col(LogCol::Comment1) ? std::string(25, 'a') + std::string(25, 'z')
                                                                          : std::string(texts[c]),
                                              static_cast<size_t>(LogRecordLayout()[static_cast<size_t>(c)].width));
  return r;
}

}  // namespace tav::test
