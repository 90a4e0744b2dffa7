// Every text the window shows comes through here, by message id:
//
//   l10n::message(l10n::id::picker_count, {{"n", 2}, {"max", 5}})
//
// The active catalogue is swapped by `set` on the UI thread; readers on any
// thread copy the shared reference and format without a lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "parvel_ui/l10n/catalogue.hpp"
#include "parvel_ui/l10n/ids.hpp"

namespace parvel_ui::l10n {

// The English catalogue, built once on first use.
std::shared_ptr<const Catalogue> english();

// The active catalogue; English before the first `set`.
std::shared_ptr<const Catalogue> current();

// The message in the active catalogue, else English, else the id itself.
std::string message(std::string_view id);
std::string message(std::string_view id, const Args& args);

// Makes the tag's catalogue active (an unknown tag means "en"); true when the
// active locale changed.
bool set(std::string_view tag);

// U+2007, U+2009, U+200A and U+202F become U+00A0: the window's text layout
// breaks lines at those spaces but never at U+00A0. Returns the text itself
// when there is nothing to replace.
std::string unbroken(std::string text);

namespace fmt {
// A whole percentage in the active catalogue's language.
std::string percent(std::uint64_t n);
}  // namespace fmt

namespace testing {
// The test build's argument check: when set, `message` calls it with a
// sentence whenever the names given differ from English's variables plus
// those its comment names.
using Complaint = void (*)(const std::string& sentence);
void on_wrong_arguments(Complaint complaint);
// Makes no catalogue active (back to English), for tests that start afresh.
void reset();
}  // namespace testing

}  // namespace parvel_ui::l10n
