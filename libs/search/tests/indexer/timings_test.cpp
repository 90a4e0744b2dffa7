// The indexer's waits for descriptions given through its options: an upload,
// a results page and a partial batch keep to the waits handed in, so that a
// shortened rhythm reaches every place that waits on the server's side.
#include <gtest/gtest.h>

#include "indexer/server_side_fixture.hpp"

namespace tandel_search::indexer::testing {
namespace {

class GivenTimings : public ServerSideTest {
 protected:
  GivenTimings() {
    options.timings.results_after_upload = 2s;
    options.timings.results_every = 3s;
    options.timings.batch_wait = 4s;
  }
};

TEST_F(GivenTimings, UploadResultsAndPartialBatchWaitAsGiven) {
  open_catalog_of(10);
  queue(1);
  // A lone thumbnail waits for more while others are being prepared.
  const auto upload_due = due_of(Action::Upload);
  ASSERT_TRUE(upload_due.has_value());
  EXPECT_EQ(*upload_due, now() + 4s);

  st().results_due = now() + 10min;
  idx::UploadResponse answer;
  answer.items = {{key_of(1), idx::answer::Queued{}}};
  answer.run_state = idx::RunState::from("started");
  server.state->upload.push_back(std::move(answer));
  run(Action::Upload);
  EXPECT_EQ(state_of(1), "submitted");
  EXPECT_EQ(st().results_due, now() + 2s);

  // A last page while the upload's description is still awaited.
  idx::ResultsPage page;
  page.cursor = "0";
  server.state->results.push_back(std::move(page));
  run(Action::Results);
  EXPECT_EQ(st().results_due, now() + 3s);
}

}  // namespace
}  // namespace tandel_search::indexer::testing
