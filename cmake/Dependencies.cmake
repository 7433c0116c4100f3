# Every library comes from Debian's packages (scripts/packages.txt); nothing is downloaded at build time.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Freetype REQUIRED)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
pkg_check_modules(SIMDJSON REQUIRED IMPORTED_TARGET simdjson)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(X11 IMPORTED_TARGET x11)
# Video: demuxing, decoding, picture and sound conversion.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
find_package(CLI11 CONFIG REQUIRED)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
# Debian builds cpp-httplib as a shared library with TLS and compression on; its defines must match.
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# The backend codes its large answers in gzip itself, to keep the coded form of the answers it keeps.
find_package(ZLIB REQUIRED)
# The AR platform (tracking, cameras, coded markers) and the label recognition service's image features stand
# on OpenCV; aruco comes from the contrib modules.
find_package(OpenCV 4 REQUIRED COMPONENTS core imgproc imgcodecs features2d flann calib3d video videoio aruco)
# EAN-13 reading, on the camera's RGB24 frames.
find_package(ZXing REQUIRED)
# The printable sheet of labels and barcodes.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# Content bundles: a zip container (libzip) of glTF models; Debian ships tinygltf built as a shared library
# with its default options, so the header is included with none of its defines.
# (libzip through pkg-config: its CMake file names tools of another package.)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(TinyGLTF CONFIG REQUIRED)
if(ZEV21_TESTS)
  find_package(GTest REQUIRED)
  # The web request tests make a self-signed certificate to check that TLS verification refuses it.
  find_package(OpenSSL REQUIRED)
endif()
if(ZEV21_BENCH)
  find_package(benchmark REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  # The other barcode reader the barcode benchmark compares ours with; nothing else links it.
  pkg_check_modules(ZBAR REQUIRED IMPORTED_TARGET zbar)
endif()
