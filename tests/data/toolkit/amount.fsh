precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform float u_amount;

void main() {
    gl_FragColor = vec4(u_amount, 0.0, 0.0, 1.0) * texture2D(u_texture, v_texCoord).a;
}
