// The field effect: every textured part of a field's main image. The default techniques shade as the device's own
// stages do; the others add relief from a normal map lit by light 0, and mirror the reflection image or a cube map,
// or show the scene under the water through its ripples.
effect 1
parameter matrix mP
parameter matrix mWV
parameter vector vEyePos
parameter vector AmbientColor
parameter bytes LightObj 832
parameter bytes Material 68
parameter vector LightSpecular
parameter float Power
parameter vector vFog
parameter texture DecaleTex
parameter matrix mTex0
parameter matrix mTex1
parameter texture NormalMap
parameter float WaterWave
parameter texture ReflectMap linear clamp
parameter float Aspect
parameter bool ReflectEnable
parameter cube CubeMap
parameter bool CubeEnable
parameter texture UnderMap linear clamp
parameter float UnderWave
parameter float HeightScale

// Model space: the vertex's frame, and where the eye and light 0 lie from it.
varying vec3 v_normal
varying vec3 v_tangent
varying vec3 v_binormal
varying vec3 v_to_eye
varying vec3 v_to_light
// The colour that the light shines on, and the position on the screen that the offscreen images are sampled at.
varying vec4 v_base
varying vec4 v_clip

common
  // Shared by the vertex and pixel shaders; the pixel shaders alone call the shading.

  // Each light of LightObj is 26 words: type, diffuse, specular, ambient, position, direction, range, falloff, three
  // attenuations, theta and phi.
  float light_word(int light, int word) {
    int k = light * 26 + word;
    return uintBitsToFloat(LightObj[k / 4][k % 4]);
  }
  vec3 light_vector(int light, int word) {
    return vec3(light_word(light, word), light_word(light, word + 1), light_word(light, word + 2));
  }
  // A directional light has theta 1 while the device lights the scene.
  bool light0_shines() { return LightObj[0].x == 3u && light_word(0, 24) == 1.0; }

  vec3 frame_normal() { return normalize(v_normal); }

  vec3 bumped_normal(vec2 uv, out vec2 ripple) {
    vec3 n = frame_normal();
    vec3 t = v_tangent - n * dot(n, v_tangent);
    vec3 b = v_binormal - n * dot(n, v_binormal);
    vec3 relief = texture(NormalMap, uv).xyz * 2.0 - 1.0;
    ripple = relief.xy;
    if (dot(t, t) < 1e-8 || dot(b, b) < 1e-8) return n;
    return normalize(normalize(t) * relief.x + normalize(b) * relief.y + n * relief.z);
  }

  // The device's lighting with light 0 moved from the vertex normal to the relief's, and its highlight.
  vec4 relief_light(vec3 normal) {
    if (!light0_shines()) return v_diffuse;
    vec3 to_light = normalize(v_to_light);
    vec3 diffuse = light_vector(0, 1) * v_base.rgb;
    float change = max(dot(normal, to_light), 0.0) - max(dot(frame_normal(), to_light), 0.0);
    vec3 color = clamp(v_diffuse.rgb + change * diffuse, 0.0, 1.0);
    if (Power > 0.0) {
      vec3 halfway = normalize(to_light + normalize(v_to_eye));
      float shine = pow(max(dot(normal, halfway), 0.0), Power);
      color += shine * light_vector(0, 5) * LightSpecular.rgb;
    }
    return vec4(min(color, 1.0), v_diffuse.a);
  }

  vec2 screen_position() {
    vec2 ndc = v_clip.xy / v_clip.w;
    return vec2(ndc.x * 0.5 + 0.5, 0.5 - ndc.y * 0.5);
  }

  vec3 mirrored(vec3 normal, vec2 ripple) {
    if (ReflectEnable) return texture(ReflectMap, screen_position() + ripple * WaterWave).rgb;
    if (CubeEnable) return texture(CubeMap, reflect(-normalize(v_to_eye), normal)).rgb;
    return vec3(0.0);
  }

  vec3 seen_under(vec2 ripple) { return texture(UnderMap, screen_position() + ripple * UnderWave).rgb; }

  // How much a surface mirrors: little where it is seen from above, much at a glancing view.
  float fresnel(vec3 normal) {
    float facing = max(dot(normal, normalize(v_to_eye)), 0.0);
    return 0.4 + 0.55 * pow(1.0 - facing, 2.0);
  }

  vec2 parallax_uv() {
    vec3 n = frame_normal();
    vec3 to_eye = normalize(v_to_eye);
    vec3 view = vec3(dot(to_eye, normalize(v_tangent)), dot(to_eye, normalize(v_binormal)), dot(to_eye, n));
    float height = texture(NormalMap, v_texcoord0).a * HeightScale - HeightScale * 0.5;
    return v_texcoord0 + view.xy / max(view.z, 0.2) * height;
  }

  // 2 normal map, 3 parallax, 4 reflecting relief, 5 water, 6 water over what lies under it, 7 both.
  vec4 shade(int kind) {
    vec2 uv = kind == 3 ? parallax_uv() : v_texcoord0;
    vec2 ripple;
    vec3 normal = bumped_normal(uv, ripple);
    vec4 texel = texture(DecaleTex, uv);
    vec4 lit = texel * relief_light(normal);
    if (kind <= 3) return lit;
    if (kind == 4) return vec4(mix(lit.rgb, mirrored(normal, ripple), fresnel(normal) * 0.6), lit.a);
    if (kind == 5) {
      bool mirrors = ReflectEnable || CubeEnable;
      return vec4(mirrors ? mix(lit.rgb, mirrored(normal, ripple), fresnel(normal)) : lit.rgb, lit.a);
    }
    // The water's own colour tints the bed; its alpha says how clear it is.
    vec3 under = mix(seen_under(ripple), lit.rgb, lit.a * 0.5);
    if (kind == 6) return vec4(under, 1.0);
    return vec4(mix(under, mirrored(normal, ripple), fresnel(normal)), 1.0);
  }
end

vertex Bumped
  void vertex_main() {
    v_normal = a_normal;
    // The tangent frame as the program stores it: the turned tangent in the binormal, the cross in the tangent.
    v_tangent = a_binormal;
    v_binormal = a_tangent;
    v_to_eye = vEyePos.xyz - a_position;
    v_to_light = -light_vector(0, 16);
    v_base = a_diffuse;
    v_clip = v_position;
  }
end

pixel Default
  vec4 pixel_main() {
    vec4 color = texture(DecaleTex, v_texcoord0) * v_diffuse;
    color *= texture(stage_texture1, v_texcoord1);
    return vec4(min(color.rgb + v_specular.rgb, 1.0), color.a);
  }
end

pixel Default2
  // The texture over itself: colours multiply, alphas add.
  vec4 pixel_main() {
    vec4 first = texture(DecaleTex, v_texcoord0);
    vec4 second = texture(stage_texture1, v_texcoord1);
    vec3 rgb = first.rgb * v_diffuse.rgb * second.rgb;
    float alpha = clamp(clamp(first.a + v_diffuse.a, 0.0, 1.0) + second.a, 0.0, 1.0);
    return vec4(min(rgb + v_specular.rgb, 1.0), alpha);
  }
end


pixel NormalMapped
  vec4 pixel_main() { return shade(2); }
end
pixel Parallax
  vec4 pixel_main() { return shade(3); }
end
pixel Reflecting
  vec4 pixel_main() { return shade(4); }
end
pixel Water
  vec4 pixel_main() { return shade(5); }
end
pixel Under
  vec4 pixel_main() { return shade(6); }
end
pixel WaterUnder
  vec4 pixel_main() { return shade(7); }
end

technique DefaultMap
pass fixed Default
technique DefaultMap2
pass fixed Default2
technique NormalMap
pass Bumped NormalMapped
technique ParallaxMap
pass Bumped Parallax
technique ReflectMap
pass Bumped Reflecting
technique WaterMap
pass Bumped Water
technique UnderMap
pass Bumped Under
technique WaterUnderMap
pass Bumped WaterUnder
