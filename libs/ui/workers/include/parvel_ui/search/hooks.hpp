// The indexer's hooks in the window: reports go to the reports library, log
// sentences to standard error, and an index about to be set aside as damaged
// is first taken away from the agent's search service.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "tandel_search/indexer/indexer.hpp"

namespace tandel_search::local {
class LocalSearch;
}

namespace parvel_ui::search {

// Writes one line (newline added) to standard error; a failed write is ignored.
void write_error_line(std::string_view line);

struct WindowHooks {
  std::shared_ptr<tandel_search::local::LocalSearch> search;
  std::shared_ptr<std::atomic<bool>> reopen;
  // Where lines go; standard error unless a test listens.
  std::function<void(std::string_view)> write_line = write_error_line;

  void report(std::string_view kind, std::string_view message,
              std::vector<tandel_search::indexer::ReportField> fields) const;
  void note(std::string_view sentence) const;
  // Closes the agent's read-only connection so that the file can move, then asks for a reopen.
  void before_set_aside(std::string_view catalog_id) const;

  // The indexer's hooks calling these.
  tandel_search::indexer::Hooks hooks() const;
};

}  // namespace parvel_ui::search
