// The indexer's hooks in the window.
#include "parvel_ui/search/hooks.hpp"

#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "tandel_reports/reporter.hpp"
#include "tandel_search/local.hpp"

namespace parvel_ui::search {

// The newline is added first so that text and line end go out in one fwrite, and output from
// another thread cannot fall between them.
void write_error_line(std::string_view line) {
  std::string text(line);
  text += '\n';
  (void)std::fwrite(text.data(), 1, text.size(), stderr);
  (void)std::fflush(stderr);
}

// Each field value is a variant; the visit hands the Context the value in its actual type.
void WindowHooks::report(std::string_view kind, std::string_view message,
                         std::vector<tandel_search::indexer::ReportField> fields) const {
  tandel_reports::reporter::Context context;
  context.reserve(fields.size());
  for (const auto& field : fields) {
    std::visit([&](const auto& value) { context.emplace_back(field.name, value); }, field.value);
  }
  (void)tandel_reports::reporter::report(kind, message, std::move(context));
}

void WindowHooks::note(std::string_view sentence) const {
  if (write_line) write_line(fmt::format("parvel-window: photo index: {}", sentence));
}

// Lets go of the search's open index before the indexer moves it away. The flag makes
// Thread::keep_read_only_index open it again even if the catalogue id is unchanged.
void WindowHooks::before_set_aside(std::string_view) const {
  if (search) search->set_index(std::nullopt);
  if (reopen) reopen->store(true);
}

// Each function holds its own copy of this object, so the hooks stay valid after the local
// WindowHooks in Thread::build is gone.
tandel_search::indexer::Hooks WindowHooks::hooks() const {
  tandel_search::indexer::Hooks out;
  out.note = [self = *this](std::string_view sentence) { self.note(sentence); };
  out.report = [self = *this](std::string_view kind, std::string_view message,
                              std::vector<tandel_search::indexer::ReportField> fields) {
    self.report(kind, message, std::move(fields));
  };
  out.before_set_aside = [self = *this](std::string_view id) { self.before_set_aside(id); };
  return out;
}

}  // namespace parvel_ui::search
