# Downloadable content: web requests run on libcurl (Debian's
# libcurl4-openssl-dev). Included after sl_platform is defined.
find_package(CURL REQUIRED)
target_link_libraries(sl_platform PUBLIC CURL::libcurl)
