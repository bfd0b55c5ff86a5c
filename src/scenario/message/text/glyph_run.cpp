/*
 * Draws a run as a one-colour silhouette or in its tagged colours, with font and alpha-test
 * changes undone on return.
 */
#include "scenario/message/text/glyph_run.h"

#include "device/graphics/application.h"
#include "platform/gfx/scoped.h"

void DrawSilhouette(const GlyphRun& run, std::span<const math::Vector2> offsets, uint32_t colour) {
  const gfx::Scoped reference(D3D_State().alpha_test.reference, 1u);
  // Added to the font's own flags, so that its glyph mode still applies.
  const gfx::Scoped flags(run.font.flags, run.font.flags | font_flag::ignore_colours | font_flag::hide_icons);
  const gfx::Scoped default_colour(run.font.colour, colour);
  run.font.Draw(run.position.x, run.position.y, offsets, run.text);
}

uint32_t DrawColoured(const GlyphRun& run) {
  const gfx::Scoped reference(D3D_State().alpha_test.reference, 1u);
  const gfx::Scoped default_colour(run.font.colour, run.colour);
  // Must be set before DrawText, which starts the run.
  run.font.pending_colour = run.carried_colour;
  run.font.DrawText(run.position.x, run.position.y, run.text);
  return run.font.current_colour;
}
