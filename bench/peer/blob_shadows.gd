# Blob shadows: a soft dark disc on the ground under each followed object, all of them in one
# multimesh (one draw), blended, without depth writes, a little above the ground. A disc follows its
# object's x and z and horizontal scale; as the object rises above its resting height it shrinks
# and fades.
extends MultiMeshInstance

const LIFT = 0.06          # metres above the ground the discs lie
const HIGH_SIZE = 0.7      # share of its resting size a disc keeps at fade_height and above
const HIGH_OPACITY = 0.45  # and of its darkness
const FADE_HEIGHT = 1.5    # metres above resting where a disc is smallest and faintest
const GROUND = 0.0

# The quad lies in x-y facing +z; turned to lie flat, facing up.
var flat = Basis(Vector3.RIGHT, -PI / 2.0)
var shadows = []  # of {node, radius, opacity, rest_height}


func follow(list):
	shadows = list
	var mm = MultiMesh.new()
	mm.transform_format = MultiMesh.TRANSFORM_3D
	mm.color_format = MultiMesh.COLOR_FLOAT
	mm.mesh = QuadMesh.new()
	mm.instance_count = shadows.size()
	multimesh = mm
	place()


func _process(_delta):
	place()


func place():
	for i in range(shadows.size()):
		var s = shadows[i]
		var t = s.node.global_transform
		var across = 0.5 * (t.basis.x.length() + t.basis.z.length())
		var high = clamp((t.origin.y - GROUND - s.rest_height) / FADE_HEIGHT, 0.0, 1.0)
		var radius = s.radius * across * lerp(1.0, HIGH_SIZE, high)
		var opacity = min(s.opacity, 1.0) * lerp(1.0, HIGH_OPACITY, high)
		var d = 2.0 * radius
		multimesh.set_instance_transform(i, Transform(flat.scaled(Vector3(d, d, d)), Vector3(t.origin.x, GROUND + LIFT, t.origin.z)))
		multimesh.set_instance_color(i, Color(0.0, 0.0, 0.0, opacity))
