// Finding where a one-line text must be cut: ICU's grapheme boundaries and a
// binary search over them, each candidate measured through the layout cache.
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>

#include "parvel_ui/elide.hpp"
#include "tandel_base/utf8.hpp"

namespace parvel_ui::elide {

namespace {
// The same character that too_wide gives the layouter as its overflow mark, so the width measured
// and the text shown agree.
constexpr std::string_view ellipsis = "\u2026";
}

// Byte offsets of the cluster boundaries, without 0 and without the end: "abc" gives {1, 2}. Entry
// k - 1 is therefore where the first k clusters end.
std::vector<std::size_t> grapheme_starts(std::string_view text) {
  std::vector<std::size_t> out;
  if (text.empty()) return out;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // ICU reads the UTF-8 in place, so its boundaries are byte offsets into text and need no
  // conversion.
  UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  if (U_FAILURE(status) || !it) {
    if (ut) utext_close(ut);
    // Without ICU's data every character counts as a cluster.
    std::size_t pos = 0;
    while (pos < text.size()) {
      tandel_base::utf8::next(text, pos);
      if (pos < text.size()) out.push_back(pos);
    }
    return out;
  }
  it->setText(ut, status);
  for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next()) {
    if (static_cast<std::size_t>(b) < text.size()) out.push_back(static_cast<std::size_t>(b));
  }
  utext_close(ut);
  return out;
}

bool too_wide(gui::Layouter& layouter, const gui::Job& job, float max_width) {
  gui::Job probe = job;
  probe.wrap.max_width = max_width;
  probe.wrap.max_rows = 1;
  probe.wrap.break_anywhere = true;
  probe.wrap.overflow = U'\u2026';
  return layouter.layout(probe)->elided;
}

// Whitespace before the cut is dropped, since keep moves only past other characters: "ab cd" cut
// at byte 3 becomes "ab…".
gui::Job shortened(const gui::Job& job, std::size_t position) {
  const std::string_view text(job.text);
  position = std::min(position, text.size());
  std::size_t keep = 0;
  std::size_t pos = 0;
  while (pos < position) {
    const char32_t c = tandel_base::utf8::next(text, pos);
    if (!u_isUWhiteSpace(static_cast<UChar32>(c))) keep = std::min(pos, position);
  }
  gui::Job out = job;
  out.text.assign(text.substr(0, keep));
  out.text.append(ellipsis);
  out.sections.clear();
  for (std::size_t i = 0; i < job.sections.size(); ++i) {
    const auto& section = job.sections[i];
    // The first section stays even when nothing of it is kept, so that the ellipsis alone still
    // has a format.
    if (section.begin >= keep && i != 0) continue;
    auto kept = section;
    kept.begin = std::min(kept.begin, keep);
    kept.end = std::min(kept.end, keep);
    out.sections.push_back(kept);
  }
  // Stretches the last section over the ellipsis, which no section covers yet.
  if (!out.sections.empty()) out.sections.back().end = out.text.size();
  return out;
}

// Empty result: the text fits and is used as it is. The search assumes that keeping more clusters
// never makes the line narrower.
std::optional<gui::Job> cut(gui::Layouter& layouter, const gui::Job& job, float max_width) {
  if (job.text.empty() || !too_wide(layouter, job, max_width)) return std::nullopt;
  const auto starts = grapheme_starts(job.text);
  // Entry k keeps the first k clusters; k = 0 (the "…" alone) is never measured.
  std::size_t lo = 0;
  std::size_t hi = starts.size();
  while (lo < hi) {
    // Rounded up, so that lo = mid makes progress and mid is at least 1. With lo = 0 and hi = 1,
    // rounding down would give 0 and read starts[-1].
    const std::size_t mid = (lo + hi + 1) / 2;
    if (too_wide(layouter, shortened(job, starts[mid - 1]), max_width)) {
      hi = mid - 1;
    } else {
      lo = mid;
    }
  }
  return shortened(job, lo == 0 ? 0 : starts[lo - 1]);
}

std::string cut_str(gui::Layouter& layouter, std::string_view text, gui::FontId font, float max_width) {
  const auto job = gui::Job::simple(std::string(text), font);
  if (auto shorter = cut(layouter, job, max_width)) return std::move(shorter->text);
  return std::string(text);
}

}  // namespace parvel_ui::elide
