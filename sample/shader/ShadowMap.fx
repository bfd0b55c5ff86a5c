// The shadow map of a field. Pass 0 writes the depth of the shadow casters as light 0 sees them; pass 1 draws the
// receivers again with a grey that multiplies the image: white where light 0 reaches them, darker in shadow.

float4x4 mP;
float4x4 mWVP;
float4x4 mWV;
float4x4 mLVP;
float4x4 mTex0;
texture SceneTex;
texture ShadowTex;
float TexSize;
float Bias;
float LightAmbient;

sampler Scene = sampler_state {
  Texture = <SceneTex>;
};
sampler Shadow = sampler_state {
  Texture = <ShadowTex>;
  MinFilter = Point;
  MagFilter = Point;
  MipFilter = None;
  AddressU = Clamp;
  AddressV = Clamp;
};

// Texels below the field's alpha reference are holes: they neither cast nor receive.
static const float cut_out = 0x60 / 255.0;

float2 transformed_uv(float2 uv) { return mul(float4(uv, 1, 0), mTex0).xy; }

struct CasterVertex {
  float4 position : POSITION;
  float2 uv : TEXCOORD0;
  float4 light : TEXCOORD1;  // where the vertex lies for light 0
};

CasterVertex Caster(float4 position : POSITION, float2 uv : TEXCOORD0) {
  CasterVertex v;
  v.position = mul(position, mWVP);
  v.light = v.position;
  v.uv = transformed_uv(uv);
  return v;
}

float4 Depth(float2 uv : TEXCOORD0, float4 light : TEXCOORD1) : COLOR0 {
  clip(tex2D(Scene, uv).a - cut_out);
  return float4(light.z / light.w, 0, 0, 1);
}

// The receivers' position is the one that the colour pass gave them, so that they meet its depths.
CasterVertex Receiver(float4 position : POSITION, float2 uv : TEXCOORD0) {
  CasterVertex v;
  v.position = mul(mul(position, mWV), mP);
  v.light = mul(position, mLVP);
  v.uv = transformed_uv(uv);
  return v;
}

// How the depth seen from light 0 changes across one texel of the shadow image, in each direction: a face that runs
// along the light needs more room than the bias alone before its own texels shadow it.
float2 depth_slope(float3 point_) {
  float3 across = ddx(point_), down = ddy(point_);
  float det = across.x * down.y - down.x * across.y;
  if (abs(det) < 1e-12) return 0;
  // The inverse of the map from screen steps to light steps, applied to the depth's steps.
  return float2(down.y * across.z - across.y * down.z, across.x * down.z - down.x * across.z) / det;
}

// The share of the nine texels around the point that see light 0, for soft edges; each texel is compared with the
// depth that the face has there.
float lit_share(float3 point_, float2 slope) {
  // The image spans the point's -1 to 1 in its 0 to 1, and its v runs down while the point's y runs up.
  float2 centre = float2(point_.x * 0.5 + 0.5, 0.5 - point_.y * 0.5);
  if (any(centre < 0) || any(centre > 1) || point_.z > 1) return 1;
  float texel = 1 / max(TexSize, 1);
  float2 per_texel = float2(slope.x, -slope.y) * 2 * texel;
  float spread = min(abs(per_texel.x) + abs(per_texel.y), 0.05);
  float lit = 0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
      float depth = point_.z + dot(per_texel, float2(x, y)) - Bias - spread;
      lit += depth <= tex2D(Shadow, centre + float2(x, y) * texel).r ? 1 : 0;
    }
  return lit / 9;
}

// A hole gives white, which leaves the image as it is. The pass keeps every pixel it shades, so that the depths
// that the colour pass left can spare it the pixels that lie behind them.
float4 Shade(float2 uv : TEXCOORD0, float4 light : TEXCOORD1) : COLOR0 {
  float3 point_ = light.xyz / light.w;
  float2 slope = depth_slope(point_);
  float shade = tex2D(Scene, uv).a - cut_out < 0 ? 1 : lerp(LightAmbient, 1, lit_share(point_, slope));
  return float4(shade.xxx, 1);
}

technique RenderShadowScene {
  pass Casters {
    VertexShader = compile vs_2_0 Caster();
    PixelShader = compile ps_2_0 Depth();
  }
  pass Receivers {
    VertexShader = compile vs_3_0 Receiver();
    PixelShader = compile ps_3_0 Shade();
  }
}
