279
"Abu Dhabi, UAE",24.45,-54.40
"Abuja, Nigeria",9.06,-7.50
"Accra, Ghana",5.56,0.20
"Adamstown, Pitcairn",-25.07,130.10
"Addis Ababa, Ethiopia",9.02,-38.75
"Algiers, Algeria",36.73,-3.09
"Alofi, Niue",-19.05,169.92
"Amman, Jordan",31.96,-35.95
"Amsterdam, Netherlands",52.37,-4.89
"Anchorage, USA",61.22,149.90
"Andorra la Vella",42.51,-1.52
"Ankara, Türkiye",39.92,-32.85
"Antananarivo, Madag.",-18.91,-47.54
"Apia, Samoa",-13.83,171.77
"Ashgabat, Turkmenistan",37.95,-58.38
"Asmara, Eritrea",15.34,-38.93
"Asunción, Paraguay",-25.29,57.65
"Athens, Greece",37.98,-23.73
"Avarua, Cook Islands",-21.21,159.78
"Baghdad, Iraq",33.34,-44.40
"Baku, Azerbaijan",40.38,-49.89
"Bamako, Mali",12.65,8.00
"Bandar Seri Begawan",4.89,-114.94
"Bangkok, Thailand",13.75,-100.50
"Bangui, C. African Rep.",4.36,-18.55
"Banjul, Gambia",13.45,16.58
"Basse-Terre, Guadeloupe",16.00,61.73
"Basseterre, St Kitts",17.30,62.72
"Beijing, China",39.91,-116.40
"Beirut, Lebanon",33.89,-35.50
"Belgrade, Serbia",44.80,-20.47
"Belmopan, Belize",17.25,88.77
"Bengaluru, India",12.97,-77.59
"Berlin, Germany",52.52,-13.41
"Bern, Switzerland",46.95,-7.45
"Bishkek, Kyrgyzstan",42.87,-74.59
"Bissau, Guinea-Bissau",11.86,15.60
"Bogotá, Colombia",4.61,74.08
"Bonn, Germany",50.73,-7.10
"Brasília, Brazil",-15.78,47.93
"Bratislava, Slovakia",48.15,-17.11
"Brazzaville, Congo",-4.27,-15.28
"Bridgetown, Barbados",13.11,59.62
"Brussels, Belgium",50.85,-4.35
"Bucharest, Romania",44.43,-26.11
"Budapest, Hungary",47.50,-19.04
"Buenos Aires, Argentina",-34.61,58.38
"Cairo, Egypt",30.06,-31.25
"Canberra, Australia",-35.28,-149.13
"Caracas, Venezuela",10.49,66.88
"Castries, Saint Lucia",14.00,61.01
"Cayenne, French Guiana",4.93,52.33
"Charlotte Amalie, USVI",18.34,64.93
"Chennai, India",13.09,-80.28
"Chisinau, Moldova",47.01,-28.86
"Cockburn Town, T&C Is.",21.46,71.14
"Colombo, Sri Lanka",6.94,-79.85
"Conakry, Guinea",9.54,13.68
"Copenhagen, Denmark",55.68,-12.57
"Dakar, Senegal",14.69,17.44
"Damascus, Syria",33.51,-36.29
"Darwin, Australia",-12.46,-130.84
"Dhaka, Bangladesh",23.71,-90.41
"Dili, Timor-Leste",-8.56,-125.57
"Djibouti, Djibouti",11.59,-43.15
"Dodoma, Tanzania",-6.17,-35.74
"Doha, Qatar",25.29,-51.53
"Douglas, Isle of Man",54.15,4.48
"Dublin, Ireland",53.33,6.25
"Dushanbe, Tajikistan",38.54,-68.78
"Flying Fish Cove",-10.42,-105.68
"Fort-de-France",14.60,61.07
"Freetown, Sierra Leone",8.49,13.24
"Funafuti, Tuvalu",-8.52,-179.19
"Gaborone, Botswana",-24.65,-25.91
"George Town, Cayman Is.",19.29,81.37
"Georgetown, Guyana",6.80,58.16
"Gibraltar, Gibraltar",36.14,5.35
"Gitega, Burundi",-3.43,-29.92
"Greenville, USA",35.61,77.37
"Grytviken, S. Georgia",-54.28,36.51
"Guatemala City",14.64,90.51
"Gustavia, St Barthélemy",17.90,62.85
"Hagåtña, Guam",13.48,-144.75
"Hamilton, Bermuda",32.29,64.78
"Hanoi, Vietnam",21.02,-105.84
"Harare, Zimbabwe",-17.83,-31.05
"Havana, Cuba",23.13,82.38
"Helsinki, Finland",60.17,-24.94
"Hilversum, Netherlands",52.22,-5.18
"Hong Kong, Hong Kong",22.28,-114.17
"Honiara, Solomon Is.",-9.43,-159.95
"Honolulu, United States",21.31,157.86
"Islamabad, Pakistan",33.72,-73.04
"Issoudun, France",46.95,-1.99
"Istanbul, Türkiye",41.01,-28.95
"Jakarta, Indonesia",-6.21,-106.85
"Jamestown, St Helena",-15.94,5.72
"Johannesburg",-26.20,-28.04
"Juba, South Sudan",4.85,-31.58
"Kabul, Afghanistan",34.53,-69.17
"Kampala, Uganda",0.32,-32.58
"Karachi, Pakistan",24.86,-67.01
"Kashgar, China",39.47,-75.99
"Kathmandu, Nepal",27.70,-85.32
"Khartoum, Sudan",15.55,-32.53
"Kigali, Rwanda",-1.95,-30.06
"Kingston, Jamaica",18.00,76.79
"Kingston, Norfolk Is.",-29.05,-167.97
"Kingstown, St Vincent",13.16,61.23
"Kinshasa, Congo DR",-4.33,-15.31
"Kralendijk, Bonaire",12.15,68.27
"Kuala Lumpur, Malaysia",3.14,-101.69
"Kunming, China",25.04,-102.72
"Kuwait City, Kuwait",29.37,-47.98
"Kyiv, Ukraine",50.45,-30.52
"Lagos, Nigeria",6.45,-3.39
"Libreville, Gabon",0.39,-9.45
"Lilongwe, Malawi",-13.97,-33.79
"Lima, Peru",-12.04,77.03
"Lisbon, Portugal",38.72,9.13
"Ljubljana, Slovenia",46.05,-14.51
"Lomé, Togo",6.13,-1.22
"London, United Kingdom",51.51,0.13
"Longyearbyen, Svalbard",78.22,-15.65
"Los Angeles, USA",34.05,118.24
"Luanda, Angola",-8.84,-13.23
"Lusaka, Zambia",-15.41,-28.29
"Luxembourg, Luxembourg",49.61,-6.13
"Macau, Macao",22.20,-113.55
"Madrid, Spain",40.42,3.70
"Majuro, Marshall Is.",7.09,-171.38
"Malabo, Eq. Guinea",3.76,-8.78
"Male, Maldives",4.18,-73.51
"Mamoudzou, Mayotte",-12.78,-45.23
"Managua, Nicaragua",12.13,86.25
"Manama, Bahrain",26.23,-50.59
"Manila, Philippines",14.60,-120.98
"Maputo, Mozambique",-25.97,-32.58
"Mariehamn, Åland",60.10,-19.93
"Marigot, St Martin",18.07,63.08
"Maseru, Lesotho",-29.32,-27.48
"Mata-Utu",-13.28,176.17
"Mbabane, Eswatini",-26.32,-31.13
"Melbourne, Australia",-37.81,-144.96
"Mexico City, Mexico",19.43,99.13
"Meyerton, South Africa",-26.56,-28.02
"Miami, United States",25.77,80.19
"Minsk, Belarus",53.90,-27.57
"Mogadishu, Somalia",2.04,-45.34
"Monaco, Monaco",43.73,-7.42
"Monrovia, Liberia",6.30,10.80
"Montevideo, Uruguay",-34.90,56.19
"Montréal, Canada",45.51,73.59
"Moroni, Comoros",-11.70,-43.26
"Moscow, Russia",55.75,-37.62
"Mumbai, India",19.07,-72.88
"Muscat, Oman",23.58,-58.41
"N'Djamena, Chad",12.11,-15.04
"Nairobi, Kenya",-1.28,-36.82
"Nashville, USA",36.17,86.78
"Nassau, Bahamas",25.06,77.34
"Nauen, Germany",52.61,-12.87
"Nay Pyi Taw, Myanmar",19.75,-96.13
"New Delhi, India",28.64,-77.22
"New York, United States",40.71,74.01
"Ngerulmud, Palau",7.50,-134.62
"Niamey, Niger",13.51,-2.11
"Nicosia, Cyprus",35.18,-33.36
"Nouakchott, Mauritania",18.09,15.98
"Nouméa, New Caledonia",-22.27,-166.45
"Novosibirsk, Russia",55.04,-82.93
"Nuku'alofa, Tonga",-21.14,175.20
"Nur-Sultan, Kazakhstan",51.18,-71.45
"Nuuk, Greenland",64.18,51.72
"Okeechobee, USA",27.24,80.83
"Oranjestad, Aruba",12.52,70.03
"Oslo, Norway",59.91,-10.75
"Ottawa, Canada",45.41,75.70
"Ouagadougou, Burkina",12.37,1.53
"Pago Pago, Am. Samoa",-14.28,170.70
"Palikir, Micronesia",6.92,-158.16
"Panamá, Panama",8.99,79.52
"Papeete, Fr. Polynesia",-17.54,149.57
"Paramaribo, Suriname",5.87,55.17
"Paris, France",48.85,-2.35
"Philipsburg, St Maarten",18.03,63.05
"Phnom Penh, Cambodia",11.56,-104.92
"Plymouth, Montserrat",16.71,62.21
"Podgorica, Montenegro",42.44,-19.26
"Port Louis, Mauritius",-20.16,-57.50
"Port Moresby, PNG",-9.48,-147.15
"Port of Spain, Trinidad",10.67,61.52
"Port-au-Prince, Haiti",18.54,72.34
"Port-aux-Français, TAAF",-49.35,-70.22
"Port-Vila, Vanuatu",-17.74,-168.31
"Porto-Novo, Benin",6.50,-2.60
"Prague, Czechia",50.09,-14.42
"Praia, Cabo Verde",14.93,23.51
"Pretoria, South Africa",-25.74,-28.19
"Pristina, Kosovo",42.67,-21.17
"Pyongyang, North Korea",39.03,-125.75
"Quito, Ecuador",-0.23,78.52
"Rabat, Morocco",34.01,6.83
"Reykjavík, Iceland",64.14,21.90
"Riga, Latvia",56.95,-24.11
"Rio de Janeiro, Brazil",-22.91,43.18
"Riyadh, Saudi Arabia",24.69,-46.72
"Road Town, BVI",18.43,64.62
"Rome, Italy",41.89,-12.51
"Roseau, Dominica",15.30,61.39
"Sackville, Canada",45.92,64.38
"Saint George's, Grenada",12.05,61.75
"Saint Helier, Jersey",49.19,2.10
"Saint-Denis, Réunion",-20.88,-55.45
"Saint-Pierre",46.78,56.18
"Saipan, N. Mariana Is.",15.21,-145.75
"San José, Costa Rica",9.93,84.08
"San Juan, Puerto Rico",18.47,66.11
"San Marino, San Marino",43.94,-12.45
"San Salvador, El Salv.",13.69,89.19
"Sanaa, Yemen",15.35,-44.21
"Santiago, Chile",-33.46,70.65
"Santo Domingo, Dom.Rep.",18.47,69.89
"Sao Paulo, Brazil",-23.55,46.64
"Sao Tomé, S.Tomé & P.",0.34,-6.73
"Sarajevo, Bosnia-Herz.",43.85,-18.36
"Seoul, South Korea",37.57,-126.98
"Shanghai, China",31.22,-121.46
"Shepparton, Australia",-36.38,-145.40
"Sines, Portugal",37.96,8.87
"Singapore, Singapore",1.29,-103.85
"Skopje, North Macedonia",42.00,-21.43
"Sofia, Bulgaria",42.70,-23.32
"St John's, Antigua",17.12,61.84
"St Peter Port, Guernsey",49.46,2.54
"Stanley, Falklands",-51.69,57.86
"Stockholm, Sweden",59.33,-18.07
"Sucre, Bolivia",-19.03,65.26
"Suva, Fiji",-18.14,-178.44
"Sydney, Australia",-33.87,-151.21
"Taipei, Taiwan",25.05,-121.53
"Tallinn, Estonia",59.44,-24.75
"Tarawa, Kiribati",1.33,-172.98
"Tashkent, Uzbekistan",41.26,-69.22
"Tbilisi, Georgia",41.69,-44.83
"Tegucigalpa, Honduras",14.08,87.21
"Tehran, Iran",35.69,-51.42
"The Valley, Anguilla",18.22,63.06
"Thimphu, Bhutan",27.47,-89.64
"Tirana, Albania",41.33,-19.82
"Tokyo, Japan",35.69,-139.69
"Tórshavn, Faroe Islands",62.01,6.77
"Tripoli, Libya",32.89,-13.19
"Tunis, Tunisia",36.82,-10.17
"Ulan Bator, Mongolia",47.91,-106.88
"Ürümqi, China",43.80,-87.60
"Vaduz, Liechtenstein",47.14,-9.52
"Valletta, Malta",35.90,-14.51
"Vancouver, Canada",49.25,123.12
"Vatican City, Vatican",41.90,-12.45
"Victoria, Seychelles",-4.62,-55.46
"Vienna, Austria",48.21,-16.37
"Vientiane, Laos",17.97,-102.60
"Vilnius, Lithuania",54.69,-25.28
"Vladivostok, Russia",43.11,-131.87
"Warsaw, Poland",52.23,-21.01
"Washington DC, USA",38.90,77.04
"Wellington, New Zealand",-41.29,-174.78
"West Island, Cocos Is.",-12.16,-96.82
"Willemstad, Curaçao",12.11,68.93
"Windhoek, Namibia",-22.56,-17.08
"Xi'an, China",34.26,-108.93
"Yamoussoukro, Ivory C.",6.82,5.28
"Yaoundé, Cameroon",3.87,-11.52
"Yaren, Nauru",-0.55,-166.93
"Yekaterinburg, Russia",56.85,-60.61
"Yerevan, Armenia",40.18,-44.51
"Zagreb, Croatia",45.81,-15.98
