// A soft dark disc on a flat quad: the instance colour's alpha is the darkness of the middle,
// fading smoothly to nothing at the quad's inscribed circle.
shader_type spatial;
render_mode unshaded, blend_mix, depth_draw_never, cull_disabled, shadows_disabled;

void fragment() {
	vec2 d = UV * 2.0 - 1.0;
	float k = clamp((1.0 - dot(d, d)) * 1.5, 0.0, 1.0);
	ALBEDO = vec3(0.0);
	ALPHA = COLOR.a * k * k * (3.0 - 2.0 * k);
}
