// Every write the store acknowledged survives the process being killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <set>

#include "store/tablestore.h"
#include "tests/store/store_fixture.h"

namespace tav::test {
namespace {

// Child: inserts numbered records and reports each number through the pipe
// once Insert returned. With a reader, a second handle keeps a cursor open
// in the middle of the same file while the writes go on.
[[noreturn]] void InsertUntilKilled(const fs::path& file, int fd, bool withReader) {
  try {
    TableStore store;
    store.OpenTable(file, "Items", 1, SmallLayout());
    if (withReader) {
      store.Insert(1, Rec("seed-a"));
      store.Insert(1, Rec("seed-b"));
      store.OpenTable(file, "Items", 2, SmallLayout());
      store.SetIndex(2, "ByName");
      store.MoveFirst(2);
    }
    for (uint32_t i = 0;; ++i) {
      store.Insert(1, Rec(std::to_string(i)));
      if (write(fd, &i, sizeof i) != sizeof i) _exit(3);
      // The reader's cursor is live again for the next inserts.
      if (withReader && i % 50 == 49) store.MoveFirst(2);
    }
  } catch (...) {
    _exit(2);
  }
}

class DurabilityTest : public ::testing::TestWithParam<bool> {};

TEST_P(DurabilityTest, AcknowledgedInsertsSurviveSigkill) {
  TempDir dir;
  const fs::path file = dir / "KILL.DAT";
  {
    TableStore store;
    store.OpenTable(file, "Items", 1, SmallLayout());
    CreateSmallIndexes(store, 1);
  }
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    InsertUntilKilled(file, fds[1], GetParam());
  }
  close(fds[1]);
  std::set<uint32_t> acked;
  uint32_t n;
  while (acked.size() < 150 && read(fds[0], &n, sizeof n) == sizeof n) acked.insert(n);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // Numbers written before the kill landed count as acknowledged too.
  while (read(fds[0], &n, sizeof n) == sizeof n) acked.insert(n);
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
  ASSERT_GE(acked.size(), 150u);

  TableStore store;
  store.OpenTable(file, "Items", 1, SmallLayout());
  std::set<uint32_t> found;
  Record r;
  for (store.MoveFirst(1); !store.AtEnd(1); store.MoveNext(1)) {
    store.Retrieve(1, r);
    if (Trim(r[0]).rfind("seed", 0) != 0) found.insert(static_cast<uint32_t>(std::stoul(r[0])));
  }
  for (uint32_t a : acked) EXPECT_TRUE(found.count(a)) << "acknowledged record " << a << " is missing";
  // The indexes were kept in step with the table.
  store.SetIndex(1, "ByName");
  store.MoveFirst(1);
  size_t inIndex = 0;
  for (; !store.AtEnd(1); store.MoveNext(1)) ++inIndex;
  EXPECT_EQ(static_cast<long long>(inIndex), store.RecordCount(1));
}

INSTANTIATE_TEST_SUITE_P(Store, DurabilityTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithOpenCursor" : "Plain"; });

}  // namespace
}  // namespace tav::test
