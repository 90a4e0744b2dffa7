// The status line beside the spinner while a turn runs.
#include "common.hpp"
#include "parvel_ui/words.hpp"
#include "tandel_core/lang/format.hpp"

namespace parvel_ui::words {

namespace id = l10n::id;
using detail::Visit;
using l10n::message;

namespace {

// Gives a fragment, not a full sentence: render_made() places it inside its own message as the
// source argument. ExportBecause inserts its reason as it stands.
std::string source(const RenderedFrom& from) {
  using F = RenderedFrom;
  return std::visit(Visit{
                        [](const F::Export&) { return message(id::status_rendered_from_export); },
                        [](const F::Preview& p) {
                          return message(id::status_rendered_from_preview,
                                         {{"width", l10n::Verbatim{p.width}}, {"height", l10n::Verbatim{p.height}}});
                        },
                        [](const F::ExportBecause& e) {
                          return message(id::status_rendered_from_export_because, {{"why", e.why}});
                        },
                    },
                    from.kind);
}

// Both sentences share the arguments built here, so size, source and time read the same whether or
// not the colours were converted. The seconds are shown with one decimal and kept from breaking
// across lines.
std::string render_made(const PhotoProgress::Rendered& r) {
  l10n::Args args{
      {"width", l10n::Verbatim{r.width}},
      {"height", l10n::Verbatim{r.height}},
      {"source", source(r.from)},
      {"seconds", l10n::unbroken(tandel_core::lang::format::decimal(detail::language(), 1, r.seconds))},
  };
  // Without a profile the sentence is complete here, before the colour argument is added.
  if (!r.profile) return message(id::status_rendered, args);
  // The colour part is worded as its own message and then nested in the longer sentence, so a
  // translation can place it freely.
  args.add("colour", message(id::status_rendered_colour, {{"profile", *r.profile}}));
  return message(id::status_rendered_converted, args);
}

}  // namespace

// Only Rendered and CropDrawn carry data into their sentence; the other steps are fixed texts.
// Rendered goes through render_made(), which also words where the picture came from. A new step
// needs a lambda here or the visit does not compile.
std::string status(const PhotoProgress& progress) {
  using P = PhotoProgress;
  return std::visit(Visit{
                        [](const P::ReadingPhoto&) { return message(id::status_reading_photo); },
                        [](const P::Unchanged&) { return message(id::status_unchanged); },
                        [](const P::Rendering&) { return message(id::status_rendering); },
                        [](const P::PreviewOutOfDate&) { return message(id::status_preview_out_of_date); },
                        [](const P::NoPreview&) { return message(id::status_no_preview); },
                        [](const P::RenderingFullSizeAgain&) { return message(id::status_rendering_full_size_again); },
                        [](const P::Rendered& r) { return render_made(r); },
                        [](const P::ComputingAiSelection&) { return message(id::status_computing_ai_selection); },
                        [](const P::RenderingToMeasure&) { return message(id::status_rendering_to_measure); },
                        [](const P::RenderingToCompare&) { return message(id::status_rendering_to_compare); },
                        [](const P::RenderingFullSize&) { return message(id::status_rendering_full_size); },
                        [](const P::CropDrawn& c) { return message(id::status_crop_drawn, {{"path", c.text}}); },
                    },
                    progress.kind);
}

// Compares the tool name exactly. Any other name, an empty one included, reads as searching, so a
// new tool that is not a search needs its own branch here.
std::string catalog_status(std::string_view tool) {
  return message(tool == "return_from_search" ? id::catalog_going_back : id::catalog_searching);
}

}  // namespace parvel_ui::words
