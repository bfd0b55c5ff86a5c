// Wipes a picture in along the rule image on stage 1. The picture's alpha is the progress, and what is most opaque in
// the rule shows first. Smooth is the width of the soft edge, as a part of the rule's range.

float Smooth = 0.1;

// The picture and the rule, as the layer puts them on stages 0 and 1.
sampler Picture : register(s0);
// In a window with margins the coordinates reach beyond the rule, which must not repeat there.
sampler Rule : register(s1) = sampler_state {
  AddressU = Clamp;
  AddressV = Clamp;
};

float4 Wipe(float4 diffuse : COLOR0, float2 picture_uv : TEXCOORD0, float2 rule_uv : TEXCOORD1) : COLOR0 {
  float4 color = tex2D(Picture, picture_uv);
  float threshold = 1 - diffuse.a * (1 + Smooth);
  float shown = saturate((tex2D(Rule, rule_uv).a - threshold) / Smooth);
  return float4(color.rgb * diffuse.rgb, color.a * shown);
}

technique universal {
  pass Wipe {
    PixelShader = compile ps_2_0 Wipe();
  }
}
