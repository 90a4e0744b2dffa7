// The session's small records and the shared functions that turn renders and
// events into chat records and window events.
#include <chrono>
#include <memory>

#include <fmt/format.h>

#include "overloaded.hpp"
#include "tandel_core/agent/session.hpp"
#include "tandel_core/search/photo_search.hpp"

namespace tandel_core::agent::session {

using detail::overloaded;

// Each alternative of kind has its own lambda and there is no catch-all, so a new alternative must
// get a label here before this compiles. The lambdas that return a literal spell out std::string
// because std::visit needs one return type from them all. Two labels carry detail: a Truncated
// whose reason is "length" reads "truncated (length)".
std::string TurnEnd::label() const {
  return std::visit(overloaded{
                        [](const Answered&) -> std::string { return "answered"; },
                        [](const CallCap&) -> std::string { return "call cap"; },
                        [](const Cancelled&) -> std::string { return "cancelled"; },
                        [](const Refused&) -> std::string { return "refused"; },
                        [](const Truncated& t) { return fmt::format("truncated ({})", t.reason); },
                        [](const Failed& f) { return fmt::format("failed ({})", f.failure.detail); },
                        [](const OutOfCredits&) -> std::string { return "out of credits"; },
                    },
                    kind);
}

std::string turn_tag(std::string_view session_id, std::uint64_t n) { return fmt::format("{}#{}", session_id, n); }

std::string effort_name(const anthropic::types::Effort& effort) { return std::string(effort.word()); }

std::optional<std::string> today(std::chrono::sys_seconds now) {
  using namespace std::chrono;
  // A time before 1970 gives no date: a count of -1 would otherwise floor to 1969-12-31.
  if (now.time_since_epoch().count() < 0) return std::nullopt;
  const year_month_day ymd{floor<days>(now)};
  // A year above 9999 would need five digits and break the fixed YYYY-MM-DD shape.
  if (!ymd.ok() || int(ymd.year()) > 9999) return std::nullopt;
  // The casts take plain numbers out of the chrono types so that the padding applies: 5 March 2024
  // becomes "2024-03-05".
  return fmt::format("{:04}-{:02}-{:02}", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
}

std::optional<std::string> today() {
  return today(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

// Run by run_tools for each event of a call, just before the event goes on to the window. Events
// of other kinds, and a ToolDone without a line, leave no trace in the step. A crop keeps its
// summary and whether it was the full image, but not the overlay's path.
void record_shown(log::StepRecord& step, const AgentEvent& event) {
  using log::StepShown;
  if (const auto* image = event.as<AgentEvent::ImageShown>()) {
    step.shown.push_back(StepShown{StepShown::Image{image->file, image->width, image->height, image->caption}});
  } else if (const auto* crop = event.as<AgentEvent::CropProposed>()) {
    step.shown.push_back(StepShown{StepShown::Crop{crop->summary, crop->full_image}});
  } else if (const auto* done = event.as<AgentEvent::ToolDone>(); done && done->line) {
    step.shown.push_back(StepShown{StepShown::Line{*done->line}});
  }
}

// The file names come from the log's view of this one block. The bytes move into a shared,
// immutable vector, so copies of the event share one JPEG instead of duplicating it.
std::vector<std::string> stored_jpeg(const Sink& sink, const ContentBlock& block, std::vector<std::uint8_t> jpeg,
                                     std::uint32_t width, std::uint32_t height, const lines::Caption& caption) {
  auto files = log::image_files(std::span(&block, 1));
  // A block without an image file sends no event, and files.back() below would be undefined on an
  // empty list.
  if (files.empty()) return files;
  sink(AgentEvent{AgentEvent::ImageShown{files.back(), caption,
                                         std::make_shared<const std::vector<std::uint8_t>>(std::move(jpeg)), width,
                                         height}});
  return files;
}

// The JPEG is copied here, since stored_jpeg takes it by value, so the caller's render stays
// whole.
std::vector<std::string> stored(const Sink& sink, const ContentBlock& block, const Render& render,
                                const lines::Caption& caption) {
  return stored_jpeg(sink, block, render.jpeg, render.width, render.height, caption);
}

// The date follows the status when the user is not signed in, or when search is on and not paused
// for want of a plan or a purchase. Any other status, or a missing date, leaves the line as
// context_line gave it.
std::string search_line(const search::PhotoSearch& search, const std::optional<std::string>& today) {
  using search::SearchStatus;
  const auto status = search.status();
  std::string line = status.context_line();
  bool counts = std::holds_alternative<SearchStatus::NotSignedIn>(status.kind);
  if (const auto* on = std::get_if<SearchStatus::On>(&status.kind)) {
    // Other pause reasons do not count as needing anything, so the date is still added for them.
    const bool needs = on->activity.kind == search::Activity::Paused &&
                       (on->activity.reason == search::PauseReason::NeedsPlan ||
                        on->activity.reason == search::PauseReason::NeedsPurchase);
    counts = !needs;
  }
  if (counts && today) line += fmt::format(". Today's date (UTC): {}", *today);
  return line;
}

Failure failed_on_photo(FailureKind kind, std::string_view what, const editor::EditorError& error) {
  return Failure::on_photo(kind, what, error);
}

void Agent::rendered(const Sink& sink, Turn& turn, const Render& render) {
  std::optional<std::string> profile;
  // A profile is reported just for a converted render; otherwise it stays empty.
  if (render.colour.kind == colour::ColourOutcome::Kind::Converted) profile = render.colour.profile;
  Progress::Rendered r{std::move(profile), lines::RenderedFrom::of(render.source),
                       std::chrono::duration<double>(render.elapsed).count(), render.width, render.height};
  sink(AgentEvent{AgentEvent::Progress{Progress{std::move(r)}}});
  turn.renders.push_back(render.source);
}

// The image is added to the log before stored runs, because the event's file name is read from the
// block that add_image returns.
ContentBlock Agent::message_image(const Sink& sink, Turn& turn, const Render& render) {
  rendered(sink, turn, render);
  auto block = log.add_image(render.jpeg, render.width, render.height, "with your message");
  stored(sink, block, render, lines::Caption{lines::Caption::WithYourMessage{}});
  return block;
}

}  // namespace tandel_core::agent::session
