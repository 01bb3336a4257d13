# The stand-in scene for comparing engines, in this engine: builds the same scene as
# bench/standin_scene.cpp, runs N frames (headless with the server build, else in a window) and
# prints start-up time, frame cost, frame rate and memory in the same lines as bench/standin.
# Usage: godot3-server --path bench/peer --fixed-fps 60 [--frames N]
#
# The game's world is left-handed (+z forward); this engine's is right-handed (-z forward). Every
# position and direction has its z negated, so the picture is the same.
extends Spatial

const Circler = preload("res://circler.gd")

var frames = 600
var measured = -1  # frames timed so far; -1 until the first frame
var start_usec = 0
var ready_usec = 0


func _ready():
	if not parse_args():
		set_process(false)
		get_tree().quit(2)
		return
	build()


# Takes --frames N (or --frames=N); the engine's own options are left to it.
func parse_args():
	var args = OS.get_cmdline_args()
	var i = 0
	while i < args.size():
		var a = args[i]
		var value = ""
		if a == "--frames" and i + 1 < args.size():
			value = args[i + 1]
			i += 1
		elif a.begins_with("--frames="):
			value = a.substr(9, a.length() - 9)
		if value != "":
			if not value.is_valid_integer() or int(value) < 1:
				printerr("peer: --frames needs a whole number above 0")
				return false
			frames = int(value)
		i += 1
	return true


func lit(color):
	var m = SpatialMaterial.new()
	m.albedo_color = color
	m.roughness = 1.0
	m.params_diffuse_mode = SpatialMaterial.DIFFUSE_LAMBERT_WRAP  # faces turned away keep some shape
	m.params_specular_mode = SpatialMaterial.SPECULAR_DISABLED
	return m


func build():
	# The sun: turned 50 degrees down about x, then -30 about y, as in the game's world.
	var sun_dir = Vector3(0, 0, 1).rotated(Vector3.RIGHT, deg2rad(50.0)).rotated(Vector3.UP, deg2rad(-30.0))
	sun_dir.z = -sun_dir.z
	$Sun.look_at_from_position(Vector3.ZERO, sun_dir, Vector3.UP)
	$Camera.look_at_from_position(Vector3(0, 8, 12), Vector3(0, 0, -10), Vector3.UP)

	var ground = MeshInstance.new()
	ground.name = "Ground"
	var plane = PlaneMesh.new()
	plane.size = Vector2(1, 1)
	ground.mesh = plane
	var ground_material = lit(Color(0.45, 0.75, 0.35))
	ground_material.params_cull_mode = SpatialMaterial.CULL_DISABLED
	ground.material_override = ground_material
	ground.scale = Vector3(60, 1, 60)
	add_child(ground)

	var cube = CubeMesh.new()
	cube.size = Vector3(1, 1, 1)
	for i in range(40):
		var hue = i / 40.0
		var box = MeshInstance.new()
		box.name = "Box%d" % i
		box.mesh = cube
		box.material_override = lit(Color(0.5 + 0.5 * sin(hue * 6.28), 0.6, 1.0 - hue))
		box.translation = Vector3(-18.0 + 4.0 * (i % 10), 0.5, -(4.0 * (i / 10) + 4.0))
		add_child(box)

	# A capsule 1 m across and 1 m tall: hemispheres of 0.5 m round a 1 m body, squeezed to half
	# height. This engine's capsule lies along z; its mesh stands it up.
	var capsule = CapsuleMesh.new()
	capsule.radius = 0.5
	capsule.mid_height = 1.0
	capsule.radial_segments = 12
	capsule.rings = 3
	var stand_up = Basis(Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(0, 0.5, 0))
	var capsule_material = lit(Color(1.0, 0.5, 0.2))
	var shadows = []
	for i in range(5):
		var cap = Spatial.new()
		cap.name = "Capsule%d" % i
		cap.set_script(Circler)
		cap.phase = 1.2566 * i
		cap.translation = Vector3(6.0 * cos(cap.phase), 1.0, -(6.0 * sin(cap.phase) + 10.0))
		var body = MeshInstance.new()
		body.mesh = capsule
		body.material_override = capsule_material
		body.transform = Transform(stand_up, Vector3.ZERO)
		cap.add_child(body)
		add_child(cap)
		shadows.append({node = cap, radius = 0.5, opacity = 0.4, rest_height = 1.0})
	$BlobShadows.follow(shadows)


func _process(_delta):
	var now = OS.get_ticks_usec()
	if measured < 0:
		ready_usec = now
		start_usec = now
		measured = 0
		return
	measured += 1
	if measured == frames:
		report(now - start_usec)
		set_process(false)
		get_tree().quit()


func report(usec):
	var frame_ms = usec / 1e3 / frames
	var mode = "headless" if OS.get_name() == "Server" else "window"
	print("peer: %s, %d frames" % [mode, frames])
	print("start-up: %.1f ms" % (ready_usec / 1e3))
	print("frame: %.4f ms = %.5f of a 60 Hz frame" % [frame_ms, frame_ms * 60.0 / 1e3])
	print("frame rate: %.1f fps" % (1e3 / frame_ms if frame_ms > 0 else 0.0))
	print("peak memory: %d KiB" % peak_rss_kib())


func peak_rss_kib():
	var f = File.new()
	if f.open("/proc/self/status", File.READ) != OK:
		return -1
	while not f.eof_reached():
		var line = f.get_line()
		if line.begins_with("VmHWM:"):
			f.close()
			return int(line.substr(6, line.length() - 6).strip_edges().split(" ")[0])
	f.close()
	return -1
