# Third-party libraries of the engine layer: Bullet for 3D physics, Box2D for
# 2D physics (Debian's libbullet-dev and libbox2d-dev).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(box2d REQUIRED)
target_link_libraries(sl_platform PUBLIC PkgConfig::BULLET box2d::box2d)
