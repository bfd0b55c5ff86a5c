// Wipes a picture in along the rule image on stage 1. The picture's alpha is the progress, and what is most opaque in
// the rule shows first. Smooth is the width of the soft edge, as a part of the rule's range.
effect 1
parameter float Smooth

pixel Wipe
  float read_rule() {
    // In a window with margins the coordinates reach beyond the rule, which must not repeat there.
    vec2 half_texel = 0.5 / vec2(textureSize(stage_texture1, 0));
    return texture(stage_texture1, clamp(v_texcoord1, half_texel, 1.0 - half_texel)).a;
  }

  vec4 pixel_main() {
    vec4 color = texture(stage_texture0, v_texcoord0);
    float threshold = 1.0 - v_diffuse.a * (1.0 + Smooth);
    float shown = clamp((read_rule() - threshold) / Smooth, 0.0, 1.0);
    return vec4(color.rgb * v_diffuse.rgb, color.a * shown);
  }
end

technique universal
pass fixed Wipe
