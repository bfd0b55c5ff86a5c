// The field effect: every textured part of a field's main image. The default techniques shade as the device's own
// stages do; the others light each vertex as the device would, add relief from a normal map lit by light 0, and mirror
// the reflection image or a cube map, or show the scene under the water through its ripples.

float4x4 mP;
float4x4 mWV;
float4 vEyePos;       // in model space
float4 AmbientColor;  // the device's ambient light, 0 without lighting

// A device light and the material, laid out as the program copies them in. Positions and directions are in model
// space. A light that is off has type 0x7FFFFFFF and no colour; a directional light has theta 1 and phi 0 while the
// device lights the scene, theta 0 and phi 1 while it does not.
struct DeviceLight {
  int Type;
  float4 Diffuse;
  float4 Specular;
  float4 Ambient;
  float3 Position;
  float3 Direction;
  float Range;
  float Falloff;
  float Attenuation0;
  float Attenuation1;
  float Attenuation2;
  float Theta;
  float Phi;
};
struct DeviceMaterial {
  float4 Diffuse;
  float4 Ambient;
  float4 Specular;
  float4 Emissive;
  float Power;
};
DeviceLight LightObj[8];
DeviceMaterial Material;
float4 LightSpecular;
float Power;
float4 vFog;  // the linear fog factor is x + y * depth

texture DecaleTex;
float4x4 mTex0;
float4x4 mTex1;
texture NormalMap;
float WaterWave;
texture ReflectMap;
float Aspect;
bool ReflectEnable;
texture CubeMap;
bool CubeEnable;
texture UnderMap;
float UnderWave;
float HeightScale;

// The part's texture is sampled as the program sets sampler 0 up for it.
sampler Decale : register(s0) = sampler_state {
  Texture = <DecaleTex>;
};
// What the program puts on stage 1: the second layer, or the texture again for its second scroll.
sampler Stage1 : register(s1);
sampler Relief = sampler_state {
  Texture = <NormalMap>;
  MinFilter = Linear;
  MagFilter = Linear;
  MipFilter = Linear;
  AddressU = Wrap;
  AddressV = Wrap;
};
sampler Mirror = sampler_state {
  Texture = <ReflectMap>;
  MinFilter = Linear;
  MagFilter = Linear;
  MipFilter = None;
  AddressU = Clamp;
  AddressV = Clamp;
};
samplerCUBE Sky = sampler_state {
  Texture = <CubeMap>;
  MinFilter = Linear;
  MagFilter = Linear;
  MipFilter = Linear;
};
sampler Under = sampler_state {
  Texture = <UnderMap>;
  MinFilter = Linear;
  MagFilter = Linear;
  MipFilter = None;
  AddressU = Clamp;
  AddressV = Clamp;
};

static const int light_count = 8;
static const int point_light = 1, spot_light = 2, directional_light = 3;

// The default techniques: the device's own vertices, and its stages 0 and 1 modulated.

float4 Default(float4 diffuse : COLOR0, float4 specular : COLOR1, float2 uv0 : TEXCOORD0,
               float2 uv1 : TEXCOORD1) : COLOR0 {
  float4 color = tex2D(Decale, uv0) * diffuse * tex2D(Stage1, uv1);
  return float4(min(color.rgb + specular.rgb, 1), color.a);
}

// The texture over itself: colours multiply, alphas add.
float4 Default2(float4 diffuse : COLOR0, float4 specular : COLOR1, float2 uv0 : TEXCOORD0,
                float2 uv1 : TEXCOORD1) : COLOR0 {
  float4 first = tex2D(Decale, uv0);
  float4 second = tex2D(Stage1, uv1);
  float3 rgb = first.rgb * diffuse.rgb * second.rgb;
  float alpha = saturate(saturate(first.a + diffuse.a) + second.a);
  return float4(min(rgb + specular.rgb, 1), alpha);
}

// The relief techniques light the vertices themselves.

bool lighting_on() {
  for (int i = 0; i < light_count; ++i) {
    if (LightObj[i].Type == directional_light && LightObj[i].Phi == 1) return false;
  }
  return true;
}

// Attenuation times the spot's cone, and the direction to the light, for a point in model space.
float light_share(DeviceLight light, float3 position, out float3 to_light) {
  if (light.Type == directional_light) {
    to_light = -normalize(light.Direction);
    return 1;
  }
  float3 offset = light.Position - position;
  float distance = length(offset);
  to_light = offset / max(distance, 1e-6);
  float share = 1 / max(light.Attenuation0 + light.Attenuation1 * distance +
                            light.Attenuation2 * distance * distance, 1e-6);
  if (light.Type == spot_light) {
    float rho = dot(-to_light, normalize(light.Direction));
    float inner = cos(light.Theta * 0.5), outer = cos(light.Phi * 0.5);
    float cone = rho > inner ? 1 : rho <= outer ? 0 : pow(saturate((rho - outer) / max(inner - outer, 1e-6)),
                                                             light.Falloff);
    share *= cone;
  }
  return share;
}

// The device's diffuse lighting of a vertex; the relief techniques work out light 0's highlight per pixel. The field's
// vertices always carry a colour, which the device lights in place of the material's diffuse colour; the ambient and
// emissive colours are the material's.
float4 light_vertex(float3 position, float3 normal, float4 color) {
  if (!lighting_on()) return color;
  float3 ambient = AmbientColor.rgb, diffuse = 0;
  for (int i = 0; i < light_count; ++i) {
    DeviceLight light = LightObj[i];
    if (light.Type != point_light && light.Type != spot_light && light.Type != directional_light) continue;
    float3 to_light;
    float share = light_share(light, position, to_light);
    ambient += light.Ambient.rgb * share;
    diffuse += light.Diffuse.rgb * max(dot(normal, to_light), 0) * share;
  }
  float3 rgb = Material.Emissive.rgb + Material.Ambient.rgb * ambient + color.rgb * diffuse;
  return saturate(float4(rgb, color.a));
}

// What the relief techniques hand from the vertices to the pixels, in model space.
struct ReliefPixel {
  float4 diffuse : COLOR0;
  float2 uv : TEXCOORD0;
  float3 normal : TEXCOORD1;
  float3 tangent : TEXCOORD2;
  float3 binormal : TEXCOORD3;
  float3 to_eye : TEXCOORD4;
  float3 to_light : TEXCOORD5;  // light 0's direction
  float4 base : TEXCOORD6;      // what light 0 shines on
  float4 clip : TEXCOORD7;      // the position on the screen, for the offscreen images
};

// The same with the position and the fog, which only the device reads.
struct ReliefVertex {
  float4 position : POSITION;
  float fog : FOG;
  float4 diffuse : COLOR0;
  float2 uv : TEXCOORD0;
  float3 normal : TEXCOORD1;
  float3 tangent : TEXCOORD2;
  float3 binormal : TEXCOORD3;
  float3 to_eye : TEXCOORD4;
  float3 to_light : TEXCOORD5;
  float4 base : TEXCOORD6;
  float4 clip : TEXCOORD7;
};

ReliefVertex Bumped(float4 position : POSITION, float3 normal : NORMAL, float3 tangent : TANGENT,
                    float3 binormal : BINORMAL, float4 color : COLOR0, float2 uv : TEXCOORD0) {
  ReliefVertex v;
  float4 eye = mul(position, mWV);
  v.position = mul(eye, mP);
  v.diffuse = light_vertex(position.xyz, normalize(normal), color);
  v.fog = saturate(vFog.x + vFog.y * eye.z);
  v.uv = mul(float4(uv, 1, 0), mTex0).xy;
  v.normal = normal;
  // The tangent frame as the program stores it: the turned tangent in the binormal, the cross in the tangent.
  v.tangent = binormal;
  v.binormal = tangent;
  v.to_eye = vEyePos.xyz - position.xyz;
  float3 to_light;
  light_share(LightObj[0], position.xyz, to_light);
  v.to_light = to_light;
  v.base = color;
  v.clip = v.position;
  return v;
}

float3 bumped_normal(ReliefPixel v, float2 uv, out float2 ripple) {
  float3 n = normalize(v.normal);
  float3 t = v.tangent - n * dot(n, v.tangent);
  float3 b = v.binormal - n * dot(n, v.binormal);
  float3 relief = tex2D(Relief, uv).xyz * 2 - 1;
  ripple = relief.xy;
  if (dot(t, t) < 1e-8 || dot(b, b) < 1e-8) return n;
  return normalize(normalize(t) * relief.x + normalize(b) * relief.y + n * relief.z);
}

// The device's lighting with light 0 moved from the vertex normal to the relief's, and its highlight.
float4 relief_light(ReliefPixel v, float3 normal) {
  DeviceLight light = LightObj[0];
  if (light.Type != directional_light || light.Theta != 1) return v.diffuse;
  float3 to_light = normalize(v.to_light);
  float3 diffuse = light.Diffuse.rgb * v.base.rgb;
  float change = max(dot(normal, to_light), 0) - max(dot(normalize(v.normal), to_light), 0);
  float3 color = saturate(v.diffuse.rgb + change * diffuse);
  if (Power > 0) {
    float3 halfway = normalize(to_light + normalize(v.to_eye));
    color += pow(max(dot(normal, halfway), 0), Power) * light.Specular.rgb * LightSpecular.rgb;
  }
  return float4(min(color, 1), v.diffuse.a);
}

float2 screen_position(ReliefPixel v) {
  float2 ndc = v.clip.xy / v.clip.w;
  return float2(ndc.x * 0.5 + 0.5, 0.5 - ndc.y * 0.5);
}

float3 mirrored(ReliefPixel v, float3 normal, float2 ripple) {
  if (ReflectEnable) return tex2D(Mirror, screen_position(v) + ripple * WaterWave).rgb;
  if (CubeEnable) return texCUBE(Sky, reflect(-normalize(v.to_eye), normal)).rgb;
  return 0;
}

float3 seen_under(ReliefPixel v, float2 ripple) { return tex2D(Under, screen_position(v) + ripple * UnderWave).rgb; }

// How much a surface mirrors: little where it is seen from above, much at a glancing view.
float fresnel(ReliefPixel v, float3 normal) {
  float facing = max(dot(normal, normalize(v.to_eye)), 0);
  return 0.4 + 0.55 * pow(1 - facing, 2);
}

float2 parallax_uv(ReliefPixel v) {
  float3 n = normalize(v.normal);
  float3 to_eye = normalize(v.to_eye);
  float3 view = float3(dot(to_eye, normalize(v.tangent)), dot(to_eye, normalize(v.binormal)), dot(to_eye, n));
  float height = tex2D(Relief, v.uv).a * HeightScale - HeightScale * 0.5;
  return v.uv + view.xy / max(view.z, 0.2) * height;
}

static const int normal_mapped = 2, parallax = 3, reflecting = 4, water = 5, under_water = 6, water_over_under = 7;

// The relief techniques differ by their kind, which `compile` gives as a constant.
float4 Shade(ReliefPixel v, uniform int kind) : COLOR0 {
  float2 uv = kind == parallax ? parallax_uv(v) : v.uv;
  float2 ripple;
  float3 normal = bumped_normal(v, uv, ripple);
  float4 lit = tex2D(Decale, uv) * relief_light(v, normal);
  if (kind <= parallax) return lit;
  if (kind == reflecting) return float4(lerp(lit.rgb, mirrored(v, normal, ripple), fresnel(v, normal) * 0.6), lit.a);
  if (kind == water) {
    bool mirrors = ReflectEnable || CubeEnable;
    return float4(mirrors ? lerp(lit.rgb, mirrored(v, normal, ripple), fresnel(v, normal)) : lit.rgb, lit.a);
  }
  // The water's own colour tints the bed; its alpha says how clear it is.
  float3 under = lerp(seen_under(v, ripple), lit.rgb, lit.a * 0.5);
  if (kind == under_water) return float4(under, 1);
  return float4(lerp(under, mirrored(v, normal, ripple), fresnel(v, normal)), 1);
}

technique DefaultMap {
  pass P0 { PixelShader = compile ps_2_0 Default(); }
}
technique DefaultMap2 {
  pass P0 { PixelShader = compile ps_2_0 Default2(); }
}
technique NormalMap {
  pass P0 { VertexShader = compile vs_3_0 Bumped(); PixelShader = compile ps_3_0 Shade(normal_mapped); }
}
technique ParallaxMap {
  pass P0 { VertexShader = compile vs_3_0 Bumped(); PixelShader = compile ps_3_0 Shade(parallax); }
}
technique ReflectMap {
  pass P0 { VertexShader = compile vs_3_0 Bumped(); PixelShader = compile ps_3_0 Shade(reflecting); }
}
technique WaterMap {
  pass P0 { VertexShader = compile vs_3_0 Bumped(); PixelShader = compile ps_3_0 Shade(water); }
}
technique UnderMap {
  pass P0 { VertexShader = compile vs_3_0 Bumped(); PixelShader = compile ps_3_0 Shade(under_water); }
}
technique WaterUnderMap {
  pass P0 { VertexShader = compile vs_3_0 Bumped(); PixelShader = compile ps_3_0 Shade(water_over_under); }
}
