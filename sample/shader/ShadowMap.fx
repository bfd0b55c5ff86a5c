// The shadow map of a field. Pass 0 writes the depth of the shadow casters as light 0 sees them; pass 1 draws the
// receivers again with a grey that multiplies the image: white where light 0 reaches them, darker in shadow.
effect 1
parameter matrix mP
parameter matrix mWVP
parameter matrix mWV
parameter matrix mLVP
parameter matrix mTex0
parameter texture SceneTex
parameter texture ShadowTex point clamp
parameter float TexSize
parameter float Bias
parameter float LightAmbient

// Where the vertex lies for light 0, and its texture coordinates for cut-outs.
varying vec4 v_light
varying vec2 v_uv

common
  // Texels below the field's alpha reference are holes: they neither cast nor receive.
  const float cut_out = 0x60 / 255.0;
end

vertex Caster
  void vertex_main() {
    v_position = vec4(a_position, 1.0) * mWVP;
    v_light = v_position;
    v_uv = (vec4(a_texcoord0, 1.0, 0.0) * mTex0).xy;
  }
end

pixel Depth
  vec4 pixel_main() {
    if (texture(SceneTex, v_uv).a < cut_out) discard;
    return vec4(v_light.z / v_light.w, 0.0, 0.0, 1.0);
  }
end

// The position is left as the device makes it, so that the receivers meet the depth of the colour pass exactly.
vertex Receiver
  void vertex_main() {
    v_light = vec4(a_position, 1.0) * mLVP;
    v_uv = (vec4(a_texcoord0, 1.0, 0.0) * mTex0).xy;
  }
end

pixel Shade
  // How the depth seen from light 0 changes across one texel of the shadow image, in each direction: a face that runs
  // along the light needs more room than the bias alone before its own texels shadow it.
  vec2 depth_slope(vec3 point) {
    vec3 across = dFdx(point), down = dFdy(point);
    mat2 to_screen = mat2(vec2(across.x, down.x), vec2(across.y, down.y));
    if (abs(determinant(to_screen)) < 1e-12) return vec2(0.0);
    return inverse(to_screen) * vec2(across.z, down.z);
  }

  // The share of the nine texels around the point that see light 0, for soft edges; each texel is compared with the
  // depth that the face has there.
  float lit_share(vec3 point, vec2 slope) {
    vec2 centre = vec2(point.x * 0.5 + 0.5, 0.5 - point.y * 0.5);
    if (any(lessThan(centre, vec2(0.0))) || any(greaterThan(centre, vec2(1.0))) || point.z > 1.0) return 1.0;
    float texel = 1.0 / max(TexSize, 1.0);
    // The image spans the point's -1 to 1 in its 0 to 1, and its v runs down while the point's y runs up.
    vec2 per_texel = vec2(slope.x, -slope.y) * 2.0 * texel;
    float spread = min(abs(per_texel.x) + abs(per_texel.y), 0.05);
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
      for (int x = -1; x <= 1; ++x) {
        float depth = point.z + dot(per_texel, vec2(x, y)) - Bias - spread;
        lit += depth <= texture(ShadowTex, centre + vec2(x, y) * texel).r ? 1.0 : 0.0;
      }
    return lit / 9.0;
  }

  vec4 pixel_main() {
    vec3 point = v_light.xyz / v_light.w;
    vec2 slope = depth_slope(point);
    if (texture(SceneTex, v_uv).a < cut_out) discard;
    float shade = mix(LightAmbient, 1.0, lit_share(point, slope));
    return vec4(vec3(shade), 1.0);
  }
end

technique RenderShadowScene
pass Caster Depth
pass Receiver Shade
