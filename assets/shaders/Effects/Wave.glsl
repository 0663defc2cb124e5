// The vertex colour, lightened by a ring that has come _Progress units from the mesh's origin.
//! smooth-edges
//! default _Width 80

uniform float _Progress;
uniform float _Width;

VARYING vec4 v_color;
VARYING vec2 v_position;

#ifdef VERTEX
void main() {
    v_color = a_color;
    v_position = a_position.xy;
    gl_Position = ToClip(a_world);
}
#else
void main() {
    float ring = 1.0 - smoothstep(0.0, _Width, abs(length(v_position) + _Width - _Progress));
    o_color = vec4(mix(v_color.rgb, vec3(1.0), 0.4 * ring), v_color.a);
}
#endif
